/*
 * Shows message boxes and OK/Cancel confirmations, with settings shared by the process in
 * processState().messages: the system title, a sink, a log file and scripted answers. showMessage
 * tries a sink first, then the log, and only then a real box. askConfirmation skips the sink; when
 * logging, it answers from the comma-separated script instead of asking.
 */
#include "dialogs/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/process_state.h"

namespace atrium {
namespace {

MessageSettings& settings() {
    return processState().messages;
}

bool logInsteadOfShowing(const MessageStyle& style, std::string_view text) {
    const std::string& log = messageLog();
    if (log.empty()) return false;
    if (FILE* f = std::fopen(log.c_str(), "a")) {
        // The fields are the flags in hex, the title and the text, tab-separated; %.*s writes a
        // text that need not end in NUL, as a string_view may not.
        std::fprintf(f, "0x%X\t%s\t%.*s\n", style.flags, style.title.c_str(), int(text.size()),
                     text.data());
        std::fclose(f);
    }
    return true;
}

}  // namespace

std::string titleBarText(std::string_view title) {
    return title.empty() ? std::string(" ") : std::string(title);
}

const std::string& systemTitle() {
    return settings().systemTitle;
}
void setSystemTitle(std::string title) {
    settings().systemTitle = std::move(title);
}
void setMessageSink(MessageSink sink) {
    settings().sink = std::move(sink);
}

void showMessage(std::string_view text, int kind, bool kindTitle) {
    // Empty text shows nothing, logs nothing and reaches no sink.
    if (text.empty()) return;
    MessageStyle style = messageStyle(kind, kindTitle, systemTitle());
    // A set sink takes every message, and neither the log nor a box is used.
    if (const MessageSink& sink = settings().sink) return sink(style, text);
    if (logInsteadOfShowing(style, text)) return;

    // A box may be needed before the application object exists (a command-line tool, or a
    // failure very early in start-up): make a temporary one then.
    std::unique_ptr<QApplication> temporary;
    if (!QApplication::instance()) {
        // Static, because QApplication needs argc and argv valid for as long as it lives.
        static int argc = 1;
        static char name[] = "atrium";
        static char* argv[] = {name, nullptr};
        temporary = std::make_unique<QApplication>(argc, argv);
    }
    // Only the icon bits of the flags pick the icon; anything but error or warning shows as
    // information.
    QMessageBox::Icon icon = (style.flags & 0xF0) == kMbIconError     ? QMessageBox::Critical
                             : (style.flags & 0xF0) == kMbIconWarning ? QMessageBox::Warning
                                                                      : QMessageBox::Information;
    QMessageBox box(icon, QString::fromStdString(titleBarText(style.title)),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The box, declared after `temporary`, is destroyed before the temporary application.
    box.exec();
}

namespace {

// The next scripted answer of the confirmation answers.
bool scriptedAnswer() {
    MessageSettings& messages = settings();
    std::vector<std::string> answers;
    std::string current;
    // Splits on commas and drops empty pieces: "ok,,cancel" gives two answers.
    for (const char* p = messages.confirmAnswers.c_str();; ++p) {
        if (*p == ',' || *p == '\0') {
            if (!current.empty()) answers.push_back(current);
            current.clear();
            if (*p == '\0') break;
        } else {
            current += *p;
        }
    }
    if (answers.empty()) return false;
    // Past the last answer the last one repeats: "ok,cancel" answers true, false, false, and so
    // on.
    const std::string& answer = answers[std::min(messages.answersGiven++, answers.size() - 1)];
    // Only the exact text "ok" confirms; any other answer counts as Cancel.
    return answer == "ok";
}

}  // namespace

void setMessageLog(std::string file) {
    settings().log = std::move(file);
}

const std::string& messageLog() {
    return settings().log;
}

void setConfirmAnswers(std::string answers) {
    settings().confirmAnswers = std::move(answers);
    // Resets the counter so a new script starts from its first answer.
    settings().answersGiven = 0;
}

int askConfirmation(std::string_view text) {
    MessageStyle style{systemTitle(), kMbOkCancel | kMbIconQuestion | kMbTopmost};
    // When logging, the line is written and the script answers; no box opens.
    if (logInsteadOfShowing(style, text)) return scriptedAnswer() ? 1 : 0;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(titleBarText(style.title)),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Escape gives Cancel, and so 0.
    return box.exec() == QMessageBox::Ok ? 1 : 0;
}

}  // namespace atrium
