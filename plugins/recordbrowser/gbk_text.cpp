#include "gbk_text.h"

#include <iconv.h>

#include <cerrno>

namespace recordbrowser {
namespace {

// Converts with iconv; an input byte that cannot be converted is replaced and skipped (a whole
// UTF-8 sequence when converting from UTF-8).
std::string convert(std::string_view input, const char* to, const char* from,
                    std::string_view replacement, bool skipUtf8Sequence) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    std::string output;
    char buffer[256];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, out - buffer);
        if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL: one character that does not convert.
        output += replacement;
        size_t skip = 1;
        if (skipUtf8Sequence) {
            while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
        }
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return output;
}

}  // namespace

std::string toGbk(std::string_view utf8) {
    return convert(utf8, "GBK", "UTF-8", "?", true);
}

std::string fromGbk(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GBK", "\xEF\xBF\xBD", false);
}

}  // namespace recordbrowser
