#pragma once
#include <memory>
#include <string>
#include <vector>

#include "wdx_plugin.h"

namespace folivex {

// The plugins checked during one user action. Every accepted library stays loaded until
// the host is destroyed; they are then released in the order they were loaded.
class TWdxHost {
public:
    // iniFileName: handed to every plugin through ContentSetDefaultParams.
    explicit TWdxHost(std::wstring iniFileName);
    ~TWdxHost();
    TWdxHost(const TWdxHost&) = delete;
    TWdxHost& operator=(const TWdxHost&) = delete;

    // Checks the plugin and appends it, accepted or not, so it sits at index Count() - 1.
    // A file that cannot be opened raises an Error and nothing is appended.
    void Load(const std::wstring& name, const std::wstring& fileName);
    int Count() const noexcept { return static_cast<int>(plugins_.size()); }
    // False for an index outside 0 .. Count() - 1.
    bool IsLoaded(int index) const noexcept;
    const std::wstring& IniFileName() const noexcept { return iniFileName_; }

private:
    std::vector<std::unique_ptr<TWdxPlugin>> plugins_;
    std::wstring iniFileName_;
};

}  // namespace folivex
