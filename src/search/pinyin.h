#pragma once
// The pinyin of Chinese characters, as ICU's Han-to-Latin transliteration reads them: one
// syllable per character, tone marks taken off ("采" gives "cai"). A character that ICU reads
// with ü gets two spellings, "lu" and "lv", as pinyin keyboards type it both ways. Each
// character is transliterated once and remembered.
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace atrium {

class PinyinReader {
  public:
    // Compiles ICU's rules, which takes a noticeable while (a second or more): make it away from
    // anything the user waits for (see PinyinLoader).
    PinyinReader();
    ~PinyinReader();
    PinyinReader(const PinyinReader&) = delete;
    PinyinReader& operator=(const PinyinReader&) = delete;

    // The spellings of one character in lower case; none for a character that is not Chinese
    // (or that ICU leaves as it is). Not for use from two threads at once.
    const std::vector<std::u32string>& spellingsOf(char32_t character);

    // False when ICU could not make its transliterators: every character then has no spelling.
    bool usable() const;

  private:
    struct Rules;
    std::unique_ptr<Rules> rules_;
    std::unordered_map<char32_t, std::vector<std::u32string>> known_;
};

// Makes a PinyinReader on a thread of its own, so that the rules compile while the user works;
// reader() waits for it the first time.
class PinyinLoader {
  public:
    // Starts loading, unless it has started already.
    void start();
    // The reader, loaded (started here when start() was not called).
    PinyinReader& reader();

  private:
    std::future<std::unique_ptr<PinyinReader>> loading_;
    std::unique_ptr<PinyinReader> reader_;
};

}  // namespace atrium
