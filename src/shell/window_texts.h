#pragma once
// Texts the start-up writes into the main window, as plain functions.
#include <string>
#include <vector>

#include "main_window/layout.h"

namespace atrium {

// The window caption and the company label: from the installation files, or, when the
// user file names no company, from the database settings 企业名称, 软件名称 and 版本号.
struct HeaderTexts {
    std::string caption;
    std::string companyLabel;
};
struct HeaderSources {
    std::string systemTitle, captionSecondHalf, userCompany;
    std::string dbCompany, dbSoftwareName, dbVersion;  // read only when userCompany is empty
};
HeaderTexts headerTexts(const HeaderSources& s);

// The four parts of the status bar: company, server, role, account.
std::vector<StatusPart> statusBarParts(const std::string& company, const std::string& server,
                                       const std::string& role, const std::string& account);

// The greeting of the home page.
std::string welcomeText(const std::string& account);

}  // namespace atrium
