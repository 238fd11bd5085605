/*
 * Reads the three sealed installation files by their descriptions, and writes them. Each spec
 * holds a relative name, the kinds of values expected and two failure messages.
 * loadInstallationFile reads the file through readSealedFile with the installation's record
 * password, turns an Ok read whose values do not match the layout into ReadFailed, and keeps any
 * refused link with the result. installationValuesOrFail then reports that link and ends through
 * failFatally; the From functions pick fields by fixed index and keep the whole list. Each spec is
 * a function-local static, built on first use and shared by every caller.
 */
#include "config/installation_files.h"

#include "config/failure.h"
#include "config/refused_link.h"
#include "config/settings.h"
#include "platform/program_dir.h"
#include "platform/trusted_links.h"

namespace atrium {
namespace {

using K = SealedValue::Kind;

// Only OpenFailed selects the open message; every other status, including a layout mismatch that
// loadInstallationFile turned into ReadFailed, selects the read message.
[[noreturn]] void failInstallationFile(const InstallationFileSpec& spec, SealedFileStatus status) {
    failFatally(status == SealedFileStatus::OpenFailed ? spec.openFailure : spec.readFailure);
}

std::vector<SealedValue> readOrFail(const std::filesystem::path& programDir,
                                    const InstallationFileSpec& spec) {
    return installationValuesOrFail(loadInstallationFile(programDir, spec), spec);
}

}  // namespace

std::vector<SealedValue> installationValuesOrFail(SealedFileRead read,
                                                  const InstallationFileSpec& spec) {
    // The kept link is reported first, because failInstallationFile does not return; a read with
    // no refused link reports nothing and still fails.
    if (read.status != SealedFileStatus::Ok) {
        reportRefusedLink(read.refusedLink);
        failInstallationFile(spec, read.status);
    }
    return std::move(read.values);
}

const InstallationFileSpec& systemInfoSpec() {
    static const InstallationFileSpec spec{"\\lib\\systeminfo.dat",
                                           {K::Text, K::Text, K::Bytes, K::Text, K::Text, K::Text,
                                            K::Text, K::Text, K::Bytes, K::Text, K::Text, K::Bytes},
                                           "系统关键文件错误，请与技术人员联系！错误代码：SYSTEMO",
                                           "系统关键文件错误，请与技术人员联系！错误代码：SYSTEMR"};
    return spec;
}

const InstallationFileSpec& userInfoSpec() {
    static const InstallationFileSpec spec{"\\lib\\userinfo.dat",
                                           {K::Text, K::Text, K::Text, K::Text, K::Text},
                                           "系统关键文件错误，请与技术人员联系！错误代码：USERO",
                                           "系统关键文件错误，请与技术人员联系！错误代码：USERR"};
    return spec;
}

const InstallationFileSpec& panelImagesSpec() {
    static const InstallationFileSpec spec{"\\lib\\images.dat",
                                           {K::Bytes, K::Bytes, K::Bytes},
                                           "系统关键文件错误，请与技术人员联系！错误代码：IMAGEO",
                                           "系统关键文件错误，请与技术人员联系！错误代码：IMAGER"};
    return spec;
}

SealedFileRead loadInstallationFile(const std::filesystem::path& programDir,
                                    const InstallationFileSpec& spec) {
    SealedFileRead r = readSealedFile(programPath(programDir, spec.relativeName),
                                      settingsFor(programDir).recordPassword);
    // Checking the layout is what keeps the fixed indices of the From functions in range: for
    // example, a system file that decrypts to eleven values instead of twelve is treated like an
    // unreadable one.
    if (r.status == SealedFileStatus::Ok && !hasLayout(r.values, spec.layout))
        r.status = SealedFileStatus::ReadFailed;
    // Kept with the result: the shell may tell of the failure only after other files were read.
    if (r.status != SealedFileStatus::Ok) r.refusedLink = takeRefusedLink();
    return r;
}

SystemInfo systemInfoFrom(std::vector<SealedValue> values) {
    // Indices are zero-based against the twelve-value layout: values[8] is value 9, the home
    // picture. The named fields are copied out before the list is moved in.
    SystemInfo info{values[0].data, values[1].data, values[2].data, values[8].data, {}};
    info.values = std::move(values);
    return info;
}

UserInfo userInfoFrom(std::vector<SealedValue> values) {
    // values[2] is value 3, the login account; value 2 and values 4 and 5 are kept only in the
    // list.
    UserInfo info{values[0].data, values[2].data, {}};
    info.values = std::move(values);
    return info;
}

PanelImages panelImagesFrom(std::vector<SealedValue> values) {
    // Of the three pictures only the third gets a named field.
    PanelImages images{values[2].data, {}};
    images.values = std::move(values);
    return images;
}

SystemInfo readSystemInfo(const std::filesystem::path& programDir) {
    return systemInfoFrom(readOrFail(programDir, systemInfoSpec()));
}

UserInfo readUserInfo(const std::filesystem::path& programDir) {
    return userInfoFrom(readOrFail(programDir, userInfoSpec()));
}

PanelImages readPanelImages(const std::filesystem::path& programDir) {
    return panelImagesFrom(readOrFail(programDir, panelImagesSpec()));
}

bool writeInstallationFile(const std::filesystem::path& programDir,
                           const InstallationFileSpec& spec,
                           const std::vector<SealedValue>& values) {
    auto path = programPath(programDir, spec.relativeName);
    std::error_code ec;
    // Any error from creating the folder stays in ec and is never looked at; only the sealed write
    // decides the result.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (writeSealedFile(path, values, settingsFor(programDir).recordPassword)) return true;
    // Takes this thread's latest refused link, if any; the write still returns false when there
    // was none.
    reportRefusedLink();
    return false;
}

}  // namespace atrium
