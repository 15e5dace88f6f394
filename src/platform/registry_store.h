#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

inline constexpr uint32_t HKEY_CURRENT_USER = 0x80000001;

// The per-user registry: REGEDIT4 text (UTF-8) at
// ${XDG_CONFIG_HOME:-~/.config}/kaleidon/user.reg, string values only. Keys are
// relative to HKEY_CURRENT_USER ("Control Panel\\desktop"). Every write rewrites
// the file atomically under an advisory lock, so two processes never lose each
// other's values. A new store starts with the desktop's defaults.
class RegistryStore
{
public:
    explicit RegistryStore(QString filePath = defaultPath());

    static QString defaultPath();
    QString filePath() const { return filePath_; }

    // nullopt when the key or the value is missing.
    std::optional<QString> value(const QString &key, const QString &name) const;
    // Creates the key when missing. False when the store cannot be written.
    bool setValue(const QString &key, const QString &name, const QString &data);
    bool keyExists(const QString &key) const;

private:
    QString filePath_;
};

} // namespace platform
