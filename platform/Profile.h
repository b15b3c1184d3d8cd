// The per-user preference store: sections of keys holding integers and strings.
// VorTool's GUI backs it with its settings file; tests and console runs use MemoryProfile.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual int GetProfileInt(std::string_view section, std::string_view key,
                              int defaultValue) const = 0;
    virtual std::string GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue = {}) const = 0;
    virtual void WriteProfileInt(std::string_view section, std::string_view key, int value) = 0;
    virtual void WriteProfileString(std::string_view section, std::string_view key,
                                    std::string_view value) = 0;
};

// Values kept as text, as a profile file keeps them; an integer read of a value that is
// not an integer gives the default.
class MemoryProfile : public IProfile {
public:
    int GetProfileInt(std::string_view section, std::string_view key,
                      int defaultValue) const override;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const override;
    void WriteProfileInt(std::string_view section, std::string_view key, int value) override;
    void WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override;

    bool Contains(std::string_view section, std::string_view key) const;
    bool Empty() const { return m_values.empty(); }
    std::size_t Size() const { return m_values.size(); }

private:
    using Key = std::pair<std::string, std::string>;
    std::map<Key, std::string, std::less<>> m_values;
    const std::string* Find(std::string_view section, std::string_view key) const;
};

// Parses a whole decimal integer as a profile value; false when the text is anything else.
bool ParseProfileInt(std::string_view text, int& value);
