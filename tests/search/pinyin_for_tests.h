#pragma once
// One pinyin reader for every test of the program: compiling ICU's rules takes a while.
#include "search/pinyin.h"

namespace atrium::test {

inline PinyinReader& sharedPinyin() {
    static PinyinReader reader;
    return reader;
}

}  // namespace atrium::test
