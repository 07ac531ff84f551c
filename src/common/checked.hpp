// Arithmetic that fails instead of wrapping: the plug-in's own integer overflow is an error.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace qvx {

struct ArithmeticError : std::overflow_error {
  using std::overflow_error::overflow_error;
};

template <typename T>
T CheckedAdd(T a, T b) {
  T r;
  if (__builtin_add_overflow(a, b, &r)) throw ArithmeticError("integer overflow");
  return r;
}

template <typename T>
T CheckedSub(T a, T b) {
  T r;
  if (__builtin_sub_overflow(a, b, &r)) throw ArithmeticError("integer overflow");
  return r;
}

template <typename T>
T CheckedMul(T a, T b) {
  T r;
  if (__builtin_mul_overflow(a, b, &r)) throw ArithmeticError("integer overflow");
  return r;
}

}  // namespace qvx
