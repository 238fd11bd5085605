#pragma once
// Memory over reminder refreshes: the main window's reminder list filled again and again from
// the reminder query, as the shell refills it, on an installation's database.
#include <filesystem>
#include <vector>

namespace bench {

struct MemorySample {
    int refreshes = 0;
    double rssMb = 0;
};

// Fills the list `refreshes` times; the resident memory after the first fill and after every
// tenth of the loop.
std::vector<MemorySample> refreshReminders(const std::filesystem::path& dir, int refreshes);

}  // namespace bench
