#pragma once

// Counts durable commits: installs, once per process, an SQLite VFS that passes everything to
// the default one and counts the syncs of main database files. In rollback-journal mode each
// commit that changed anything syncs the database file exactly once; a transaction that wrote
// nothing syncs nothing. Counts cannot drift with the machine's load.

#include <cstdint>

namespace orbolith::testing {

// Installs the counting VFS as the default (idempotent); call before opening stores.
void installSyncCounter();

// Syncs of main database files since the process started (or since the last reset).
[[nodiscard]] std::uint64_t databaseSyncs();
void resetDatabaseSyncs();

} // namespace orbolith::testing
