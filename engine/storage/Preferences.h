// The player's stored preferences: ints, floats and strings by key, kept in one SQLite table so
// that each change survives a crash the moment it is made, and mirrored in memory so that
// reading a preference every frame costs nothing.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
public:
    // A corrupt store at `file` is moved aside and replaced by an empty one, so the game always
    // starts; nullptr only when not even an empty store can be made there.
    static std::unique_ptr<Preferences> open(const std::filesystem::path& file);

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key that is absent, or holds a value of another type, reads as the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    bool hasKey(std::string_view key) const;

    // Each change is on disk when the call returns. One that fails, or a float that is not
    // finite, is logged and leaves the value as it was, in memory as on disk.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

private:
    using Value = std::variant<int, float, std::string>;
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    // Why a store could not be used. Only a corrupt one is worth replacing: any other problem
    // (no permission, a full disk) would stop an empty store in the same place as well.
    struct Problem {
        bool corrupt;
        std::string what;
        bool outOfMemory = false;
    };

    explicit Preferences(std::filesystem::path file);

    std::optional<Problem> connect();
    std::optional<Problem> configure();
    std::optional<Problem> checkIntegrity();
    std::optional<Problem> checkShape();
    std::optional<Problem> prepareWrites();
    std::optional<Problem> loadValues();
    Problem lastProblem() const;
    Statement prepare(const char* sql);
    void close();
    bool moveAside(const std::string& why);

    template <class T> const T* find(std::string_view key) const;
    void store(std::string_view key, Value value);
    bool execute(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path m_file;
    Connection m_db;
    Statement m_replace;
    Statement m_deleteOne;
    Statement m_deleteAll;
    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace engine
