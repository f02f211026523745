#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wdx_plugin.h"

namespace folivex {

// The plugins checked during one user action. Every accepted library stays loaded until
// the host is destroyed; they are then released in the order they were loaded.
class TWdxHost {
public:
    // Told just before (released false) and just after (true) each accepted plugin is
    // released, by its index: a watcher in another process can then tell which plugin a
    // hang or crash during the release belongs to.
    using ReleaseWatch = std::function<void(int index, bool released)>;

    // iniFileName: handed to every plugin through ContentSetDefaultParams.
    explicit TWdxHost(std::wstring iniFileName, ReleaseWatch watch = {});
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
    ReleaseWatch watch_;
};

}  // namespace folivex
