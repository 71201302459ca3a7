#pragma once
// Tables exported as "Unicode text" by spreadsheets: UTF-16 with a byte-order
// mark. They are read as UTF-8 and written back in the same UTF-16, so the
// converter itself only ever sees bytes of UTF-8. A surrogate without its
// pair is carried as the three bytes UTF-8 would give its code (as WTF-8
// does), so that every original field comes back unchanged.

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace maillor {

enum class Utf16 { None, Little, Big };

// The UTF-16 whose byte-order mark starts the bytes, None for any other
// start; bytes needs at least two bytes to tell.
Utf16 utf16Marked(std::string_view bytes);

// Whether the first four bytes look like UTF-16 text with no mark: an ASCII
// character and a zero byte, twice.
bool looksLikeUnmarkedUtf16(std::string_view bytes);

// Appends the UTF-8 of the whole code units of raw to out; returns the bytes
// used. Without atEnd, a last unit that may start a pair is kept for the next
// call, as is an odd byte. At the end, an odd byte is left unused.
std::size_t decodeUtf16(std::string_view raw, Utf16 order, bool atEnd, std::string& out);

// An output that takes UTF-8 and writes UTF-16 to target. A character cut
// between two writes is completed by the next one.
class Utf16Writer : public std::streambuf {
  public:
    Utf16Writer(std::streambuf* target, Utf16 order) : target_(target), order_(order) {}

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool put(std::string_view utf8);
    void unit(unsigned code);

    std::streambuf* target_;
    Utf16 order_;
    std::string pending_; // the start of a character cut by the end of a write
    std::string units_;   // the UTF-16 bytes of one write
};

} // namespace maillor
