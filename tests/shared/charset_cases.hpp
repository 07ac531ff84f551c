// Message charsets and what their bytes become in cp1251, the same through the Windows code
// pages and through the C library's converter. Bytes are written as escapes so that the table
// reads the same whatever the compiler's own charset.
#pragma once

struct CharsetCase {
  const char* charset;
  const char* text;
  const char* cp1251;
};

inline constexpr CharsetCase kCharsetCases[] = {
    // "При" in each of the Cyrillic charsets.
    {"utf-8", "\xD0\x9F\xD1\x80\xD0\xB8", "\xCF\xF0\xE8"},
    {"UTF8", "\xD0\x9F\xD1\x80\xD0\xB8", "\xCF\xF0\xE8"},
    {"koi8-r", "\xF0\xD2\xC9", "\xCF\xF0\xE8"},
    {"iso-8859-5", "\xBF\xE0\xD8", "\xCF\xF0\xE8"},
    {"ISO_8859-5", "\xBF\xE0\xD8", "\xCF\xF0\xE8"},
    {"cp866", "\x8F\xE0\xA8", "\xCF\xF0\xE8"},
    {"IBM866", "\x8F\xE0\xA8", "\xCF\xF0\xE8"},
    {"windows-1251", "\xCF\xF0\xE8", "\xCF\xF0\xE8"},
    // Letters KOI8-R lacks and KOI8-U has (є і ї ґ Є); KOI8-R's box drawing is no letter.
    {"KOI8-U", "\xA4\xA6\xA7\xAD\xB4", "\xBA\xB3\xBF\xB4\xAA"},
    {"koi8-r", "\xA4", "?"},
    // CP866: Ё and Є, and a shading block cp1251 lacks.
    {"cp866", "\xF0\xF2\xB0", "\xA8\xAA?"},
    // Latin charsets: what cp1251 shares (© « ° € “ ™) and an é it lacks, with no "e" chosen
    // in its place.
    {"iso-8859-1", "\xA9\xAB\xB0\xE9", "\xA9\xAB\xB0?"},
    {"latin1", "\xA9\xE9", "\xA9?"},
    {"windows-1252", "\x80\x93\x99\xE9", "\x88\x93\x99?"},
    {"utf-8", "caf\xC3\xA9", "caf?"},
    // A byte-order mark shows nothing; cp1251 comes back byte for byte, even its unused 0x98.
    {"utf-8", "\xEF\xBB\xBFok", "ok"},
    {"x-cp1251", "\xCF\x98", "\xCF\x98"},
    {"CP1251", "\xCF\x98", "\xCF\x98"},
    // Charsets with nothing to say about the upper half keep ASCII only.
    {"us-ascii", "plain \xE9", "plain ?"},
    {"x-unknown", "plain \xE9", "plain ?"},
    {"", "plain \xE9", "plain ?"},
};
