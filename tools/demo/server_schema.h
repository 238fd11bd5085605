#pragma once
// The demo's schema for a database server. The schema is written for the embedded SQLite
// database; a server takes the same tables with its own words for the key column, the dates and
// the numbers:
//   ID integer primary key autoincrement   PostgreSQL [ID] serial primary key
//                                          MySQL      [ID] integer primary key auto_increment
//   datetime collate DATEORDER             PostgreSQL timestamp, MySQL datetime: the server
//                                          compares "2024-3-5" and "2024-03-05 07:08:09" as dates
//   numeric                                MySQL double (its numeric keeps no fraction)
//   text                                   PostgreSQL text collate "zh-x-icu", MySQL text
//                                          character set gbk collate gbk_bin
// Texts sort as on the embedded database, whose texts are the GBK bytes the shell sends: in
// pinyin order for the common characters (GBK's first level). MySQL keeps the GBK bytes
// themselves (the session speaks GBK, so nothing is converted and order and equality are
// those of the bytes); PostgreSQL keeps its UTF-8 and sorts with ICU's Chinese collation.
// The key is written bracketed so that PostgreSQL keeps its name "ID" as every statement
// names it ([ID]); names in brackets reach each server in its own quotes.
#include <string>
#include <string_view>

namespace atrium::demo {

enum class SchemaServer { PostgreSql, MySql };

// The server of a database kind: 7 PostgreSQL, 0 MySQL/MariaDB; nothing for any other kind.
bool schemaServerOfKind(int kind, SchemaServer& server);

std::string serverSchemaSql(std::string_view sqliteSchema, SchemaServer server);

}  // namespace atrium::demo
