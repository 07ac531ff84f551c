// A program that only waits, so that a test can look for it in the list of running processes;
// built for each edition under a name of its own (qvx_child32.exe, qvx_child64.exe).
#include <windows.h>

int main() {
  Sleep(120000);
  return 0;
}
