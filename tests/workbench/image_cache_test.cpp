// The button image caches on real table files.
#include <gtest/gtest.h>

#include <fstream>

#include "config/settings.h"
#include "platform/table_file.h"
#include "support/temp_dir.h"
#include "workbench/image_cache.h"

using namespace atrium;

namespace {

const ButtonImages kImages{std::string("normal\x00\x01", 8), "hot", std::string("dis\0abled", 9)};

struct CacheTest : testing::Test {
    test::TempDir dir;
    ButtonImageCache cache;

    CacheTest() {
        std::filesystem::create_directories(dir / "lib");
        cache = imageCacheOf(dir.path(), kFlowImageCacheName);
    }
};

}  // namespace

TEST_F(CacheTest, FileNamesAndPasswordOfTheInstallation) {
    EXPECT_EQ(cache.file, dir / "lib" / "kvliubutim.dat");
    EXPECT_EQ(cache.password, settingsFor(dir.path()).recordPassword);
    EXPECT_FALSE(cache.password.empty());
    EXPECT_EQ(imageCacheOf(dir.path(), kWorkbenchImageCacheName).file,
              dir / "lib" / "kverpbutim.dat");
}

TEST_F(CacheTest, MissingFileFindsNothingAndIsCreatedByTheFirstStore) {
    EXPECT_FALSE(openImageCache(cache));
    EXPECT_FALSE(lookupButtonImages(cache, kFlowImageKey, "101001"));
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "101001", kImages));
    closeImageCache(cache);

    // The file has the four fields and opens only with the record-file password.
    TableFile file;
    EXPECT_FALSE(file.open(cache.file));
    EXPECT_FALSE(file.open(cache.file, "wrong"));
    ASSERT_TRUE(file.open(cache.file, cache.password));
    ASSERT_EQ(file.fields().size(), 4u);
    EXPECT_EQ(file.fields()[0], (TableField{"流程身份证", TableFieldKind::Text, 200}));
    EXPECT_EQ(file.fields()[1], (TableField{"通常图片", TableFieldKind::Bytes, 0}));
    EXPECT_EQ(file.fields()[2], (TableField{"点燃图片", TableFieldKind::Bytes, 0}));
    EXPECT_EQ(file.fields()[3], (TableField{"禁止图片", TableFieldKind::Bytes, 0}));
    file.close();

    // A closed file is opened by the lookup.
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "101001"), kImages);
}

TEST_F(CacheTest, KeysCompareInLowerCase) {
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "ABC", kImages));
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "abc"), kImages);
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "Abc"), kImages);
    EXPECT_FALSE(lookupButtonImages(cache, kFlowImageKey, "abd"));
    // Found again after reopening, from the file.
    ASSERT_TRUE(openImageCache(cache));
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "abc"), kImages);
}

TEST_F(CacheTest, RecordsAreOnlyAppendedAndTheFirstOfAKeyIsFound) {
    const ButtonImages later{"n2", "h2", "d2"};
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "7", kImages));
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "8", later));
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "7", later));
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "7"), kImages);
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "8"), later);
    ASSERT_TRUE(openImageCache(cache));
    EXPECT_EQ(cache.table.recordCount(), 3);
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "7"), kImages);
}

TEST_F(CacheTest, EmptyImagesAreCachedLikeAnyOther) {
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "9", ButtonImages{}));
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "9"), ButtonImages{});
}

TEST_F(CacheTest, AFileThatCannotBeOpenedOrCreatedStoresAndFindsNothing) {
    // Not a table file: it cannot be opened, and it is not replaced.
    {
        std::ofstream damaged(cache.file);
        damaged << "not a cache";
    }
    EXPECT_FALSE(openImageCache(cache));
    EXPECT_FALSE(storeButtonImages(cache, kFlowImageKey, "1", kImages));
    EXPECT_FALSE(lookupButtonImages(cache, kFlowImageKey, "1"));
    EXPECT_EQ(test::readFile(cache.file), "not a cache");

    // No lib folder: nothing can be created.
    ButtonImageCache nowhere = imageCacheOf(dir / "missing", kWorkbenchImageCacheName);
    EXPECT_FALSE(storeButtonImages(nowhere, kWorkbenchImageKey, "101", kImages));
    EXPECT_FALSE(lookupButtonImages(nowhere, kWorkbenchImageKey, "101"));
}
