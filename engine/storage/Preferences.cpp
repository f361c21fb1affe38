#include "engine/storage/Preferences.h"

#include "engine/log/Log.h"

#include <climits>
#include <cmath>
#include <sqlite3.h>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound
// with, and that class is what tells an int from a float from a string when the store is read.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kReadShape = "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk "
                                   "FROM pragma_table_info('preferences') ORDER BY cid";
// Name, declared type, not null and primary key of each column, in order.
constexpr std::string_view kShape = "key TEXT 1 1, value  1 0";

// The same alternatives as Preferences::Value, for reading rows back.
using StoredValue = std::variant<int, float, std::string>;

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

std::optional<StoredValue> columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        if (value < INT_MIN || value > INT_MAX) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return columnText(statement, column);
    }
    return std::nullopt;
}

void bind(sqlite3_stmt* statement, int index, int value) {
    sqlite3_bind_int(statement, index, value);
}

void bind(sqlite3_stmt* statement, int index, float value) {
    sqlite3_bind_double(statement, index, value);
}

void bind(sqlite3_stmt* statement, int index, std::string_view value) {
    sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

fs::path firstFreeAsideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = withSuffix(file, ".corrupt-" + std::to_string(n));
        std::error_code error;
        if (!fs::exists(fs::symlink_status(aside, error))) {
            return aside;
        }
    }
}

// A file that is not there is already out of the way.
bool moveIfPresent(const fs::path& from, const fs::path& to, std::error_code& error) {
    fs::rename(from, to, error);
    if (error == std::errc::no_such_file_or_directory) {
        error.clear();
    }
    return !error;
}

} // namespace

Preferences::Preferences(fs::path file)
    : m_file(std::move(file)), m_db(nullptr, sqlite3_close_v2),
      m_replace(nullptr, sqlite3_finalize), m_deleteOne(nullptr, sqlite3_finalize),
      m_deleteAll(nullptr, sqlite3_finalize) {}

std::unique_ptr<Preferences> Preferences::open(const fs::path& file) {
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    if (error) {
        Log::error("Preferences: cannot create the folder of the store {}: {}", file.string(),
                   error.message());
        return nullptr;
    }
    std::unique_ptr<Preferences> preferences(new Preferences(file));
    std::optional<Problem> problem = preferences->connect();
    // SQLite also says "out of memory" when a damaged file claims a size it will not allocate.
    // The machine running short twice in a row on a file this small is not the likely story.
    if (problem && problem->outOfMemory) {
        problem = preferences->connect();
        if (problem && problem->outOfMemory) {
            problem->corrupt = true;
        }
    }
    if (problem && problem->corrupt && preferences->moveAside(problem->what)) {
        problem = preferences->connect();
    }
    if (problem) {
        Log::error("Preferences: cannot open the store {}: {}", file.string(), problem->what);
        return nullptr;
    }
    return preferences;
}

std::optional<Preferences::Problem> Preferences::connect() {
    // SQLite takes UTF-8 file names on every platform.
    const std::u8string name = m_file.u8string();
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db.reset(db); // a failed open still hands back a handle to close
    if (opened != SQLITE_OK) {
        return lastProblem();
    }
    // A second copy of the game may be writing its preferences at the same moment: wait for it
    // rather than lose the write.
    sqlite3_busy_timeout(m_db.get(), 1000);
    for (auto step :
         {&Preferences::checkIntegrity, &Preferences::checkShape, &Preferences::configure,
          &Preferences::prepareWrites, &Preferences::loadValues}) {
        if (std::optional<Problem> problem = (this->*step)()) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<Preferences::Problem> Preferences::checkIntegrity() {
    // The whole check, not the quick one: only it compares the key index with the table, and a
    // store whose index is damaged opens but refuses every write after.
    Statement check = prepare("PRAGMA integrity_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        return lastProblem();
    }
    const std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") {
        return Problem{true, "integrity check: " + verdict};
    }
    return std::nullopt;
}

// A table of other columns is reported before anything is written, so that the file moved
// aside is the file as found.
std::optional<Preferences::Problem> Preferences::checkShape() {
    Statement columns = prepare(kReadShape);
    if (!columns) {
        return lastProblem();
    }
    std::string shape;
    int stepped;
    while ((stepped = sqlite3_step(columns.get())) == SQLITE_ROW) {
        shape += (shape.empty() ? "" : ", ") + columnText(columns.get(), 0);
    }
    if (stepped != SQLITE_DONE) {
        return lastProblem();
    }
    if (!shape.empty() && shape != kShape) {
        return Problem{true, "the preferences table has columns (" + shape + "), not (" +
                                 std::string(kShape) + ")"};
    }
    return std::nullopt;
}

std::optional<Preferences::Problem> Preferences::configure() {
    // WAL: a write only appends to the log and the store file changes at checkpoints alone, so a
    // crash at any moment leaves each key with its old or its new value, never a torn page; with
    // synchronous=FULL the log is synced before each commit returns, which makes every write
    // durable at one sync, where a rollback journal needs several.
    const std::string sql =
        std::string("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; ") + kCreateTable;
    if (sqlite3_exec(m_db.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return lastProblem();
    }
    return std::nullopt;
}

std::optional<Preferences::Problem> Preferences::prepareWrites() {
    m_replace = prepare("INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
    m_deleteOne = prepare("DELETE FROM preferences WHERE key = ?1");
    m_deleteAll = prepare("DELETE FROM preferences");
    if (!m_replace || !m_deleteOne || !m_deleteAll) {
        return lastProblem();
    }
    return std::nullopt;
}

std::optional<Preferences::Problem> Preferences::loadValues() {
    Statement rows = prepare("SELECT key, value FROM preferences");
    if (!rows) {
        return lastProblem();
    }
    int stepped;
    while ((stepped = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = columnText(rows.get(), 0);
        if (std::optional<StoredValue> value = columnValue(rows.get(), 1)) {
            m_values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::warning("Preferences: ignored key '{}' in {}: its value is not an int, a float or "
                         "a string",
                         key, m_file.string());
        }
    }
    if (stepped != SQLITE_DONE) {
        return lastProblem();
    }
    return std::nullopt;
}

Preferences::Problem Preferences::lastProblem() const {
    const int code = sqlite3_errcode(m_db.get()) & 0xff;
    // Whatever is not the machine's doing is the file's: a damaged header can also read as an
    // unsupported format, a malformed schema or a plain error, not only as corrupt.
    const bool machine = code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
                         code == SQLITE_READONLY || code == SQLITE_FULL || code == SQLITE_IOERR ||
                         code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM ||
                         code == SQLITE_AUTH;
    return {!machine, sqlite3_errmsg(m_db.get()), code == SQLITE_NOMEM};
}

Preferences::Statement Preferences::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_db.get(), sql, -1, &statement, nullptr);
    return Statement(statement, sqlite3_finalize);
}

void Preferences::close() {
    // Statements first: they belong to the connection.
    m_replace.reset();
    m_deleteOne.reset();
    m_deleteAll.reset();
    m_db.reset();
    m_values.clear();
}

bool Preferences::moveAside(const std::string& why) {
    // Closing would otherwise copy the log into the store file: set aside what was found, and
    // write nothing more into a corrupt file.
    sqlite3_db_config(m_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
    const fs::path aside = firstFreeAsideName(m_file);
    std::error_code error;
    // SQLite's own files go along: a log left behind would be replayed into the fresh store.
    for (std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
        if (!moveIfPresent(withSuffix(m_file, suffix), withSuffix(aside, suffix), error)) {
            Log::error(
                "Preferences: the store {} is corrupt ({}) and cannot be moved aside to {}: {}",
                m_file.string(), why, aside.string(), error.message());
            return false;
        }
    }
    Log::error("Preferences: the store {} was corrupt ({}); moved it aside to {} and started an "
               "empty store",
               m_file.string(), why, aside.string());
    return true;
}

template <class T> const T* Preferences::find(std::string_view key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const int* value = find<int>(key);
    return value ? *value : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    const float* value = find<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool Preferences::hasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void Preferences::setInt(std::string_view key, int value) {
    store(key, value);
}

void Preferences::setFloat(std::string_view key, float value) {
    // SQLite would keep NaN as no value at all, and infinity is no one's setting.
    if (!std::isfinite(value)) {
        Log::error("Preferences: refused to write key '{}': {} is not a finite number", key, value);
        return;
    }
    store(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    store(key, std::string(value));
}

void Preferences::store(std::string_view key, Value value) {
    sqlite3_stmt* statement = m_replace.get();
    bind(statement, 1, key);
    std::visit([statement](const auto& stored) { bind(statement, 2, stored); }, value);
    if (execute(statement, fmt::format("write key '{}'", key))) {
        m_values.insert_or_assign(std::string(key), std::move(value));
    }
}

void Preferences::deleteKey(std::string_view key) {
    bind(m_deleteOne.get(), 1, key);
    if (!execute(m_deleteOne.get(), fmt::format("delete key '{}'", key))) {
        return;
    }
    if (const auto found = m_values.find(key); found != m_values.end()) {
        m_values.erase(found);
    }
}

void Preferences::deleteAll() {
    if (execute(m_deleteAll.get(), "delete all keys")) {
        m_values.clear();
    }
}

bool Preferences::execute(sqlite3_stmt* statement, std::string_view what) {
    const int stepped = sqlite3_step(statement);
    const std::string message = sqlite3_errmsg(m_db.get());
    sqlite3_reset(statement);
    if (stepped == SQLITE_DONE) {
        return true;
    }
    Log::error("Preferences: could not {} in {}: {}", what, m_file.string(), message);
    return false;
}

} // namespace engine
