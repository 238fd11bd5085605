/*
 * Builds the test company database that workbench tests insert rows into, and supplies the small
 * helpers those rows need. The constructor opens the database through a traced connection, creates
 * the schema, logs in the default account and then marks the trace, so statements() reports only
 * what the driver received after setup; each later markStatements moves that mark. Every add,
 * grant and login-role call builds an insert whose values are quoted by q and joined, and runs it
 * through run. hexOf and imageFile produce the image bytes and their hexadecimal texts that the
 * rows store.
 */
#include "workbench/workbench_fixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "config/installation_files.h"
#include "db/sql_text.h"
#include "support/driver_trace.h"
#include "support/test_database.h"

namespace atrium::test {
namespace {

// Wraps the output of sqlQuote in single quotes, so every value goes in as a text literal, numeric
// columns included.
std::string q(const std::string& value) {
    return "'" + sqlQuote(value) + "'";
}

std::string joined(const std::vector<std::string>& values) {
    std::string out;
    // A quoted value is at least two characters long, so out is empty only before the first one:
    // {"a", "b"} gives 'a','b' with no leading comma.
    for (const std::string& v : values) out += (out.empty() ? "" : ",") + q(v);
    return out;
}

}  // namespace

WorkbenchFixture::WorkbenchFixture() {
    // The connection writes every statement the driver receives to the trace file, which
    // statements() reads back.
    EXPECT_TRUE(db.open(tracedConnectionString(dir() / "company.db", traceFile())))
        << db.lastError();
    createCompanySchema(db);
    logIn("manager");
    // Marking after schema creation and login keeps those statements out of statements().
    markStatements();
}

void WorkbenchFixture::run(const std::string& sql) {
    // An ASSERT inside a void helper only returns from run, not from the test; the failure message
    // carries the statement and the driver's error.
    ASSERT_TRUE(db.execute(sql)) << sql << "\n" << db.lastError();
}

void WorkbenchFixture::addWorkbench(const WorkbenchRow& r) {
    run("insert into system_button_work ([工作台标题],[工作台身份证],[可视],[流程数据表],"
        "[流程按钮总数],[开始标记数],[结束标记数],[流程子夹],[左边],[顶边],[宽度],[高度],[箭头表],"
        "[箭头总数],[箭头开始],[箭头结束],[通常图片],[点燃图片],[禁止图片],[提示文本]) values (" +
        joined({r.title,     r.id,       r.visible,    r.flowTable,  r.flowCount,
                r.flowFirst, r.flowLast, r.page,       r.left,       r.top,
                r.width,     r.height,   r.arrowTable, r.arrowCount, r.arrowFirst,
                r.arrowLast, r.normal,   r.hot,        r.disabled,   r.tooltip}) +
        ")");
}

void WorkbenchFixture::addFlowButton(const FlowRow& r, const std::string& table) {
    run("insert into " + table +
        " ([流程身份证],[流程子夹],[左边],[顶边],[宽度],[高度],[流程台标题],[模块名称],"
        "[模块身份证],[可视],[通常图片],[点燃图片],[禁止图片],[提示文本]) values (" +
        joined({r.id, r.page, r.left, r.top, r.width, r.height, r.title, r.module, r.moduleId,
                r.visible, r.normal, r.hot, r.disabled, r.tooltip}) +
        ")");
}

void WorkbenchFixture::addArrow(const std::string& id, const std::string& page,
                                const std::string& left, const std::string& top,
                                const std::string& direction) {
    run("insert into system_button_jt ([箭头身份证],[流程子夹],[箭头左],[箭头顶],[方向]) values (" +
        joined({id, page, left, top, direction}) + ")");
}

void WorkbenchFixture::logIn(const std::string& account, const std::string& role) {
    this->account = account;
    using V = SealedValue;
    // The user file gets the account in its third field and empty texts in the other four.
    EXPECT_TRUE(writeInstallationFile(
        dir(), userInfoSpec(),
        {V::text(""), V::text(""), V::text(account), V::text(""), V::text("")}));
    // A role row is inserted only when a role is given, so the default login adds nothing to
    // system_password.
    if (!role.empty())
        run("insert into system_password ([登陆名],[角色策略]) values (" + joined({account, role}) +
            ")");
}

void WorkbenchFixture::grant(const std::string& role, const std::string& module) {
    run("insert into system_soft_limit ([模块名称],[角色策略]) values (" + joined({module, role}) +
        ")");
}

void WorkbenchFixture::markStatements() {
    // Records the trace file's current end; statements() reads only what was written after it.
    traceStart_ = traceEnd(traceFile());
}

std::vector<std::string> WorkbenchFixture::statements() const {
    return tracedStatements(traceFile(), traceStart_);
}

std::string hexOf(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        // High nibble first, then low: byte 0xAB gives "AB", byte 0x0F gives "0F".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::string imageFile(const char* format, unsigned rgb, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    // One colour over the whole image keeps the encoded bytes small and makes images of different
    // colours differ.
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace atrium::test
