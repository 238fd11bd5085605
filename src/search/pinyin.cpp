/*
 * Reads the pinyin of single characters with two ICU transliterators: Han-Latin gives a toned
 * syllable, and Latin-ASCII strips the marks. The loader builds the reader on a background thread
 * through std::async and hands it out once the build is done.
 */
#include "search/pinyin.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

namespace atrium {

struct PinyinReader::Rules {
    std::unique_ptr<icu::Transliterator> han;    // "Han-Latin": 采 -> cǎi
    std::unique_ptr<icu::Transliterator> ascii;  // "Latin-ASCII": cǎi -> cai
};

namespace {

std::unique_ptr<icu::Transliterator> transliterator(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
    // Returns null on failure; the constructor turns that into an unusable reader instead of
    // throwing.
    if (U_FAILURE(status)) return nullptr;
    return t;
}

bool isHan(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(c), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

// Lower-case ASCII letters only; anything else makes the reading unusable.
std::u32string asciiLetters(const icu::UnicodeString& text) {
    std::u32string out;
    for (int32_t i = 0; i < text.length(); ++i) {
        char16_t c = text.charAt(i);
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        // Rejects the whole reading if any character is not a letter (for example a space or an
        // apostrophe), which leaves the character without a spelling.
        if (c < u'a' || c > u'z') return {};
        out += static_cast<char32_t>(c);
    }
    return out;
}

bool holdsUmlautU(const icu::UnicodeString& reading) {
    for (int32_t i = 0; i < reading.length(); ++i) {
        const char16_t c = reading.charAt(i);
        // ü with any tone: ü ǖ ǘ ǚ ǜ (and the capitals)
        if (c == u'ü' || c == u'Ü' || (c >= 0x01D5 && c <= 0x01DC)) return true;
    }
    return false;
}

}  // namespace

PinyinReader::PinyinReader() : rules_(std::make_unique<Rules>()) {
    rules_->han = transliterator("Han-Latin");
    rules_->ascii = transliterator("Latin-ASCII");
    // Both transliterators are needed, so losing the second also drops the first; usable() then
    // reports false.
    if (!rules_->ascii) rules_->han.reset();
}

PinyinReader::~PinyinReader() = default;

bool PinyinReader::usable() const {
    return rules_->han != nullptr;
}

const std::vector<std::u32string>& PinyinReader::spellingsOf(char32_t character) {
    auto known = known_.find(character);
    // Results live in an unordered_map, whose element references survive rehashing, so the
    // returned reference stays valid while the reader exists.
    if (known != known_.end()) return known->second;
    // The empty entry is stored before any early return, so characters that are not Chinese and
    // failed readings are remembered too and never transliterated again.
    std::vector<std::u32string>& spellings = known_[character];
    if (!usable() || !isHan(character)) return spellings;
    icu::UnicodeString reading(static_cast<UChar32>(character));
    rules_->han->transliterate(reading);
    // The ü test runs on the toned reading, because Latin-ASCII turns ü into a plain u.
    const bool umlaut = holdsUmlautU(reading);
    icu::UnicodeString plain = reading;
    rules_->ascii->transliterate(plain);
    std::u32string syllable = asciiLetters(plain);
    if (syllable.empty()) return spellings;  // left as it was: no reading known
    spellings.push_back(syllable);
    if (umlaut) {
        std::u32string typed = syllable;
        // ICU writes ü only after l and n (lü, nü, lüe, nüe); keyboards type v there.
        if (typed.size() >= 2) typed[1] = U'v';
        if (typed != syllable) spellings.push_back(typed);
    }
    return spellings;
}

void PinyinLoader::start() {
    // Does nothing if the reader is already loaded or a load is already running.
    if (reader_ || loading_.valid()) return;
    loading_ = std::async(std::launch::async, [] { return std::make_unique<PinyinReader>(); });
}

PinyinReader& PinyinLoader::reader() {
    if (!reader_) {
        start();
        // get() blocks until the background build ends and leaves the future empty; from then on
        // `reader_` alone marks the reader as loaded.
        reader_ = loading_.get();
    }
    return *reader_;
}

}  // namespace atrium
