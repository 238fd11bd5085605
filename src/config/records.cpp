/*
 * Reads and writes the three sealed record files through readRecordFile and writeRecordFile, with
 * the installation's record password. Each spec holds a relative name, its value layout and two
 * failure messages. loadRecord turns an Ok read whose values do not match the layout into
 * ReadFailed; readOrFail ends the program through failFatally for any status other than Ok. The
 * From functions copy fixed-index fields and keep the whole list. No refused link is kept or
 * reported here.
 */
#include "config/records.h"

#include "config/failure.h"
#include "config/settings.h"
#include "platform/program_dir.h"

namespace atrium {
namespace {

using K = RecordValue::Kind;

// OpenFailed picks the open message; ReadFailed, including a layout mismatch, picks the read
// message.
[[noreturn]] void failRecord(const RecordFileSpec& spec, RecordStatus status) {
    failFatally(status == RecordStatus::OpenFailed ? spec.openFailure : spec.readFailure);
}

std::vector<RecordValue> readOrFail(const std::filesystem::path& programDir,
                                    const RecordFileSpec& spec) {
    RecordReadResult r = loadRecord(programDir, spec);
    // failRecord does not return, so the values are moved out only after an Ok read.
    if (r.status != RecordStatus::Ok) failRecord(spec, r.status);
    return std::move(r.values);
}

}  // namespace

const RecordFileSpec& systemInfoSpec() {
    static const RecordFileSpec spec{"\\lib\\systeminfo.dat",
                                     {K::Text, K::Text, K::Bytes, K::Text, K::Text, K::Text,
                                      K::Text, K::Text, K::Bytes, K::Text, K::Text, K::Bytes},
                                     "系统关键文件错误，请与技术人员联系！错误代码：SYSTEMO",
                                     "系统关键文件错误，请与技术人员联系！错误代码：SYSTEMR"};
    return spec;
}

const RecordFileSpec& userInfoSpec() {
    static const RecordFileSpec spec{"\\lib\\userinfo.dat",
                                     {K::Text, K::Text, K::Text, K::Text, K::Text},
                                     "系统关键文件错误，请与技术人员联系！错误代码：USERO",
                                     "系统关键文件错误，请与技术人员联系！错误代码：USERR"};
    return spec;
}

const RecordFileSpec& panelImagesSpec() {
    static const RecordFileSpec spec{"\\lib\\images.dat",
                                     {K::Bytes, K::Bytes, K::Bytes},
                                     "系统关键文件错误，请与技术人员联系！错误代码：IMAGEO",
                                     "系统关键文件错误，请与技术人员联系！错误代码：IMAGER"};
    return spec;
}

RecordReadResult loadRecord(const std::filesystem::path& programDir, const RecordFileSpec& spec) {
    RecordReadResult r = readRecordFile(programPath(programDir, spec.relativeName),
                                        settingsFor(programDir).recordPassword);
    // A wrong count or kind of values counts as a read failure, which keeps the indices used by
    // the From functions within the layout.
    if (r.status == RecordStatus::Ok && !hasLayout(r.values, spec.layout))
        r.status = RecordStatus::ReadFailed;
    return r;
}

SystemInfo systemInfoFrom(std::vector<RecordValue> values) {
    // Zero-based indices: values[8] is value 9 of twelve. The fields are copied before the list is
    // moved in.
    SystemInfo info{values[0].data, values[1].data, values[2].data, values[8].data, {}};
    info.values = std::move(values);
    return info;
}

UserInfo userInfoFrom(std::vector<RecordValue> values) {
    // values[2] is value 3, the login account, of five.
    UserInfo info{values[0].data, values[2].data, {}};
    info.values = std::move(values);
    return info;
}

PanelImages panelImagesFrom(std::vector<RecordValue> values) {
    // Only the third of the three pictures is named.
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

bool writeRecord(const std::filesystem::path& programDir, const RecordFileSpec& spec,
                 const std::vector<RecordValue>& values) {
    auto path = programPath(programDir, spec.relativeName);
    std::error_code ec;
    // A failure to create the folder is ignored here; the result comes only from writeRecordFile.
    std::filesystem::create_directories(path.parent_path(), ec);
    return writeRecordFile(path, values, settingsFor(programDir).recordPassword);
}

}  // namespace atrium
