#pragma once
// What the record browser shows for its third argument:
//   a number      the report of system_bb with that ID: the table its data source column
//                 names, else the report's own row;
//   a table name  that table (an object's data table);
//   a form name   the table in 库 of the form's setup_biaodan row.
// A name from the argument or the database stands in a statement only after the driver's
// catalog has shown that such a table exists.
#include <string>

#include "odbc_reader.h"

namespace recordbrowser {

struct BrowseTarget {
    std::string title;  // what is shown, for the dialog's caption
    std::string sql;    // the query that lists it; "" when there is nothing to list
    std::string note;   // why there is nothing to list
};

BrowseTarget resolveTarget(const OdbcReader& db, const std::string& what);

// True for a text of 1 to 18 ASCII digits (a record ID).
bool isRecordId(const std::string& text);

}  // namespace recordbrowser
