// The button image caches on real table files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "company/error_log.h"
#include "config/settings.h"
#include "platform/table_file.h"
#include "support/error_log_entries.h"
#include "support/temp_dir.h"
#include "workbench/image_cache.h"

using namespace atrium;

namespace {

// The explicit lengths keep the zero bytes inside the normal and disabled images, so a round trip
// must keep binary data byte for byte rather than stop at the first zero.
const ButtonImages kImages{std::string("normal\x00\x01", 8), "hot", std::string("dis\0abled", 9)};

// Each test gets its own temporary installation with a lib folder and a handle for the flow image
// cache; no file exists until a store creates it.
struct CacheTest : testing::Test {
    test::TempDir dir;
    ButtonImageCache cache;

    CacheTest() {
        // The lib folder must exist for a store to create the cache file; the last test shows a
        // store failing without it.
        std::filesystem::create_directories(dir / "lib");
        // Resolves only the file path and password here; the file itself is not opened or created.
        cache = imageCacheOf(dir.path(), kFlowImageCacheName);
    }
};

}  // namespace

TEST_F(CacheTest, FileNamesAndPasswordOfTheInstallation) {
    EXPECT_EQ(cache.file, dir / "lib" / "kvliubutim.dat");
    // The password comes from the installation settings, and it must not be empty or the checks
    // against opening without a password would prove nothing.
    EXPECT_EQ(cache.password, settingsFor(dir.path()).recordPassword);
    EXPECT_FALSE(cache.password.empty());
    // Each cache name maps to its own file in lib, so the two caches never share records.
    EXPECT_EQ(imageCacheOf(dir.path(), kWorkbenchImageCacheName).file,
              dir / "lib" / "kverpbutim.dat");
}

TEST_F(CacheTest, MissingFileFindsNothingAndIsCreatedByTheFirstStore) {
    // Opening a missing file fails, and a lookup afterwards reports a miss rather than creating
    // the file.
    EXPECT_FALSE(openImageCache(cache));
    EXPECT_FALSE(lookupButtonImages(cache, kFlowImageKey, "101001"));
    // The first store creates the file with its four fields and appends the record.
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "101001", kImages));
    // Closed so that the separate TableFile below can open the file on its own.
    closeImageCache(cache);

    // The file has the four fields and opens only with the sealed-file password.
    TableFile file;
    // Opening without a password or with a wrong one fails, so the file is sealed.
    EXPECT_FALSE(file.open(cache.file));
    EXPECT_FALSE(file.open(cache.file, "wrong"));
    ASSERT_TRUE(file.open(cache.file, cache.password));
    ASSERT_EQ(file.fields().size(), 4u);
    // The key is a text field of width 200; the three images are byte fields, which take width 0.
    EXPECT_EQ(file.fields()[0], (TableField{"流程身份证", TableFieldKind::Text, 200}));
    EXPECT_EQ(file.fields()[1], (TableField{"通常图片", TableFieldKind::Bytes, 0}));
    EXPECT_EQ(file.fields()[2], (TableField{"点燃图片", TableFieldKind::Bytes, 0}));
    EXPECT_EQ(file.fields()[3], (TableField{"禁止图片", TableFieldKind::Bytes, 0}));
    file.close();

    // A closed file is opened by the lookup.
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "101001"), kImages);
}

TEST_F(CacheTest, KeysCompareInLowerCase) {
    // Stored with an upper-case key; lookups with any case of the same letters find it, and a
    // different key does not.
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
    // A second store of "7" appends a third record instead of replacing the first, and lookups
    // keep returning the first one, both before and after reopening.
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "7", kImages));
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "8", later));
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "7", later));
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "7"), kImages);
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "8"), later);
    ASSERT_TRUE(openImageCache(cache));
    // Three records: "7", "8" and the repeated "7".
    EXPECT_EQ(cache.table.recordCount(), 3);
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "7"), kImages);
}

TEST_F(CacheTest, EmptyImagesAreCachedLikeAnyOther) {
    // Three empty images make a record like any other: the lookup returns empty images, which
    // differs from a miss.
    ASSERT_TRUE(storeButtonImages(cache, kFlowImageKey, "9", ButtonImages{}));
    EXPECT_EQ(lookupButtonImages(cache, kFlowImageKey, "9"), ButtonImages{});
}

// A cache file that is there but unusable is kept aside under another name, logged, and made
// anew: whether it does not open at all or opens with pages overwritten from outside (which
// would otherwise lose records and grow at every start).
TEST_F(CacheTest, ADamagedFileIsSetAsideLoggedAndMadeAnew) {
    // Each case damages a freshly filled cache file in its own way, and the same checks then run
    // for both.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"not a table file",
         [](const std::filesystem::path& file) {
             // Truncates and overwrites the whole file with plain text, so it no longer opens as a
             // table file.
             std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a cache";
         }},
        {"eight zeroed pages",
         [](const std::filesystem::path& file) {
             // 40 records of three 1500-byte images give a file larger than 24 pages of 4096
             // bytes, so the range zeroed below lies wholly inside it.
             const auto size = std::filesystem::file_size(file);
             ASSERT_GT(size, 24u * 4096u);
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             // Writes zeros in place over bytes 49152 to 81919 (pages 12 to 19) without
             // truncating, so the file keeps its size.
             f.seekp(12 * 4096);
             const std::string zeros(8 * 4096, '\0');
             f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new installation per case with its own error log, so each case's log holds only its
        // own message.
        test::TempDir install;
        std::filesystem::create_directories(install / "lib");
        ASSERT_TRUE(createErrorLog(install.path()));
        ButtonImageCache damaged = imageCacheOf(install.path(), kFlowImageCacheName);
        const std::string image(1500, 'x');
        // Keys 101001 to 101040.
        for (int k = 0; k < 40; ++k)
            ASSERT_TRUE(storeButtonImages(damaged, kFlowImageKey, std::to_string(101001 + k),
                                          {image, image, image}));
        closeImageCache(damaged);
        // Damaged only after closing, so no open handle still holds the old pages.
        c.damage(damaged.file);

        // The open fails, the file is renamed with a .damaged suffix, and exactly one logged
        // message names both files.
        EXPECT_FALSE(openImageCache(damaged));
        const auto aside = install / "lib" / "kvliubutim.dat.damaged";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_FALSE(std::filesystem::exists(damaged.file));
        EXPECT_EQ(test::errorLogMessages(install.path()),
                  std::vector<std::string>{
                      damagedImageCacheText("kvliubutim.dat", "kvliubutim.dat.damaged")});

        // The next store makes a new cache that holds what is stored from then on.
        EXPECT_FALSE(lookupButtonImages(damaged, kFlowImageKey, "101001"));
        // The store after the set-aside creates a new file that holds just this one record.
        ASSERT_TRUE(storeButtonImages(damaged, kFlowImageKey, "101001", kImages));
        ASSERT_TRUE(openImageCache(damaged));
        EXPECT_EQ(damaged.table.recordCount(), 1);
        EXPECT_EQ(lookupButtonImages(damaged, kFlowImageKey, "101001"), kImages);
        closeImageCache(damaged);
        // Still one message: the new file opens normally, so nothing more is logged.
        EXPECT_EQ(test::errorLogMessages(install.path()).size(), 1u);
    }
}

TEST_F(CacheTest, AFileThatCannotBeOpenedOrCreatedStoresAndFindsNothing) {
    // Something that is no regular file stands in its place: it is left as it is.
    std::filesystem::create_directory(cache.file);
    // A directory in the file's place makes open and store fail and the lookup miss, and the
    // directory is neither removed nor renamed.
    EXPECT_FALSE(openImageCache(cache));
    EXPECT_FALSE(storeButtonImages(cache, kFlowImageKey, "1", kImages));
    EXPECT_FALSE(lookupButtonImages(cache, kFlowImageKey, "1"));
    EXPECT_TRUE(std::filesystem::is_directory(cache.file));

    // No lib folder: nothing can be created.
    ButtonImageCache nowhere = imageCacheOf(dir / "missing", kWorkbenchImageCacheName);
    // Without a lib folder the store cannot create the file and returns false.
    EXPECT_FALSE(storeButtonImages(nowhere, kWorkbenchImageKey, "101", kImages));
    EXPECT_FALSE(lookupButtonImages(nowhere, kWorkbenchImageKey, "101"));
}
