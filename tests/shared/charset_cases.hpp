// Message charsets and what their bytes become in cp1251, the same through the Windows code
// pages and through the C library's converter. Bytes are written as escapes so that the table
// reads the same whatever the compiler's own charset.
#pragma once

#include <cstddef>
#include <string_view>

// A literal's bytes, NULs included (UTF-16 and UTF-32 text has them).
template <size_t N>
constexpr std::string_view Bytes(const char (&literal)[N]) {
  return std::string_view(literal, N - 1);
}

struct CharsetCase {
  const char* charset;
  std::string_view text;
  const char* cp1251;
};

inline constexpr CharsetCase kCharsetCases[] = {
    // "При" in each of the Cyrillic charsets.
    {"utf-8", Bytes("\xD0\x9F\xD1\x80\xD0\xB8"), "\xCF\xF0\xE8"},
    {"UTF8", Bytes("\xD0\x9F\xD1\x80\xD0\xB8"), "\xCF\xF0\xE8"},
    {"koi8-r", Bytes("\xF0\xD2\xC9"), "\xCF\xF0\xE8"},
    {"iso-8859-5", Bytes("\xBF\xE0\xD8"), "\xCF\xF0\xE8"},
    {"ISO_8859-5", Bytes("\xBF\xE0\xD8"), "\xCF\xF0\xE8"},
    {"cp866", Bytes("\x8F\xE0\xA8"), "\xCF\xF0\xE8"},
    {"IBM866", Bytes("\x8F\xE0\xA8"), "\xCF\xF0\xE8"},
    {"windows-1251", Bytes("\xCF\xF0\xE8"), "\xCF\xF0\xE8"},
    // Letters KOI8-R lacks and KOI8-U has (є і ї ґ Є); KOI8-R's box drawing is no letter.
    {"KOI8-U", Bytes("\xA4\xA6\xA7\xAD\xB4"), "\xBA\xB3\xBF\xB4\xAA"},
    {"koi8-r", Bytes("\xA4"), "?"},
    // CP866: Ё and Є, and a shading block cp1251 lacks.
    {"cp866", Bytes("\xF0\xF2\xB0"), "\xA8\xAA?"},
    // Latin charsets: what cp1251 shares (© « ° € “ ™) and an é it lacks, with no "e" chosen
    // in its place.
    {"iso-8859-1", Bytes("\xA9\xAB\xB0\xE9"), "\xA9\xAB\xB0?"},
    {"latin1", Bytes("\xA9\xE9"), "\xA9?"},
    {"windows-1252", Bytes("\x80\x93\x99\xE9"), "\x88\x93\x99?"},
    {"utf-8", Bytes("caf\xC3\xA9"), "caf?"},
    // A byte-order mark shows nothing; cp1251 comes back byte for byte, even its unused 0x98.
    {"utf-8", Bytes("\xEF\xBB\xBFok"), "ok"},
    {"x-cp1251", Bytes("\xCF\x98"), "\xCF\x98"},
    {"CP1251", Bytes("\xCF\x98"), "\xCF\x98"},
    // A character past the first plane is one "?", not one for each half of its UTF-16 form.
    {"utf-8",
     Bytes("a\xF0\x9F\x98\x80"
           "b"),
     "a?b"},
    // UTF-16 and UTF-32, which Windows' converter does not read: "При" in each byte order,
    // the order from the mark (big-endian without one), the mark itself showing nothing.
    {"utf-16", Bytes("\xFF\xFE\x1F\x04\x40\x04\x38\x04"), "\xCF\xF0\xE8"},
    {"UTF-16", Bytes("\xFE\xFF\x04\x1F\x04\x40\x04\x38"), "\xCF\xF0\xE8"},
    {"utf-16", Bytes("\x04\x1F\x04\x40\x04\x38"), "\xCF\xF0\xE8"},
    {"utf-16le", Bytes("\x1F\x04\x40\x04\x38\x04"), "\xCF\xF0\xE8"},
    {"UTF-16BE", Bytes("\x04\x1F\x04\x40\x04\x38"), "\xCF\xF0\xE8"},
    {"utf-32", Bytes("\xFF\xFE\x00\x00\x1F\x04\x00\x00\x40\x04\x00\x00"), "\xCF\xF0"},
    {"utf-32", Bytes("\x00\x00\x04\x1F\x00\x00\x04\x40"), "\xCF\xF0"},
    {"utf-32le", Bytes("\x1F\x04\x00\x00"), "\xCF"},
    {"utf-32be", Bytes("\x00\x00\x04\x1F"), "\xCF"},
    // A surrogate pair is one character, a lone surrogate and a cut-off unit one "?" each.
    {"utf-16le",
     Bytes("a\x00\x3D\xD8\x00\xDE"
           "b\x00"),
     "a?b"},
    {"utf-16le",
     Bytes("a\x00\x3D\xD8"
           "b\x00"),
     "a?b"},
    {"utf-16le",
     Bytes("a\x00"
           "b"),
     "a?"},
    {"utf-32le", Bytes("\x00\x00\x11\x00"), "?"},
    // Charsets with nothing to say about the upper half keep ASCII only.
    {"us-ascii", Bytes("plain \xE9"), "plain ?"},
    {"x-unknown", Bytes("plain \xE9"), "plain ?"},
    {"", Bytes("plain \xE9"), "plain ?"},
};
