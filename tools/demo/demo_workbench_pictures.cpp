/*
 * Builds the update statements that fill the picture columns of the demo workbenches and their
 * flow buttons with the uppercase hexadecimal text of PNG resources. For each entry of kBenches,
 * demoWorkbenchPictureStatements emits two updates: one for the workbench row chosen by its id,
 * and one for every flow button on the bench's page. imagesClause joins the three picture states
 * of a file stem into one set clause.
 */
#include "demo/demo_workbench_pictures.h"

#include <QFile>

namespace atrium::demo {
namespace {

// Each workbench's id and the page of its flowchart.
struct Bench {
    int id;
    int page;
};

const Bench kBenches[] = {{101, 2}, {102, 3}, {103, 4}, {104, 8}, {105, 15}, {106, 9}, {107, 6}};

// The hexadecimal text of a picture of the resources; empty when it is missing.
std::string pictureHex(const QString& name) {
    QFile file(QStringLiteral(":/demo/workbench/") + name);
    // A missing or unreadable picture gives "" (no image), and the update still runs.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toHex().toUpper().toStdString();
}

std::string imagesClause(const QString& stem) {
    return "[通常图片]='" + pictureHex(stem + "_normal.png") + "',[点燃图片]='" +
           pictureHex(stem + "_hot.png") + "',[禁止图片]='" + pictureHex(stem + "_disabled.png") +
           "'";
}

}  // namespace

std::vector<std::string> demoWorkbenchPictureStatements() {
    std::vector<std::string> statements;
    for (const Bench& b : kBenches) {
        statements.push_back("update system_button_work set " +
                             imagesClause(QStringLiteral("bench_%1").arg(b.id)) +
                             " where [工作台身份证]=" + std::to_string(b.id));
        statements.push_back("update system_button_modea set " +
                             imagesClause(QStringLiteral("flow_%1").arg(b.page)) +
                             " where [流程子夹]=" + std::to_string(b.page));
    }
    return statements;
}

}  // namespace atrium::demo
