#pragma once
// The commands of atrium-admin. Each takes the arguments after its name, prints to standard
// output, and returns the exit code (throws UsageError for bad arguments).
#include <string>
#include <vector>

namespace atrium::admin {

int cmdEncrypt(const std::vector<std::string>& argv);
int cmdDecrypt(const std::vector<std::string>& argv);
int cmdRecord(const std::vector<std::string>& argv);
int cmdConnect(const std::vector<std::string>& argv);
int cmdShow(const std::vector<std::string>& argv);
int cmdDemo(const std::vector<std::string>& argv);
int cmdSql(const std::vector<std::string>& argv);
int cmdCheck(const std::vector<std::string>& argv);
int cmdPasswd(const std::vector<std::string>& argv);
int cmdBenchInstall(const std::vector<std::string>& argv);
int cmdTune(const std::vector<std::string>& argv);
int cmdInit(const std::vector<std::string>& argv);
int cmdUser(const std::vector<std::string>& argv);
int cmdLog(const std::vector<std::string>& argv);
int cmdDoctor(const std::vector<std::string>& argv);
int cmdSecure(const std::vector<std::string>& argv);

}  // namespace atrium::admin
