#pragma once
// TWyvanerDef: the designer's settings file and its record. The file is
// named after the executable with the extension ".CNF" and lives in the
// work folder; it is read when the main window is made and written when it
// closes.

#include "designer/settings/tdesignersettings.h"

#include <QSize>
#include <QString>

#include <optional>

namespace designer {

class TWyvanerDef {
public:
    TDesignerSettings Settings;

    // WorkDir + ExeBaseName + ".CNF" (an existing file of another letter
    // case is used instead).
    static QString DefaultFileName();

    const QString& FileName() const { return m_fileName; }
    // FileName, or DefaultFileName before the first Load.
    QString SettingsFileName() const { return m_fileName.isEmpty() ? DefaultFileName() : m_fileName; }

    // The defaults: (20, 20), the screen less 40 pixels each way, spacing
    // 10, grid, snap and tutorial on, the libraries in the program folder.
    void SetDefaults(QSize screen = primaryScreenSize());
    // Reads the first record of the settings file. A missing, short or
    // unreadable file gives the defaults, which are not written back.
    void Load(QSize screen = primaryScreenSize());
    // Replaces the file (through a temporary file). Throws base::IoError.
    void Save() const;

    // The record's texts for the program, and back (cut to 1023 characters).
    static QString Text(const QByteArray& field);
    static QByteArray FieldText(const QString& text);
    // A path's field, or nothing when the file cannot hold the path as it
    // is (a character outside its code page, more characters than a field
    // takes): such a path is left out, never stored as another.
    static std::optional<QByteArray> PathField(const QString& path);
    // Why PathField leaves the path out, naming the path and this file;
    // empty when it does not.
    QString PathLeftOutMessage(const QString& path) const;
    // Puts a path into one of Settings' fields; one the file cannot hold
    // leaves the field as it was, and is said once in the run.
    void KeepPath(QByteArray& field, const QString& path) const;

    // The primary screen's size; 1024 x 768 without a screen.
    static QSize primaryScreenSize();

private:
    QString m_fileName;
};

QByteArray encodeDesignerSettings(const TDesignerSettings& s);
// Throws base::FormatError when fewer than TDesignerSettings::Size bytes are given.
TDesignerSettings decodeDesignerSettings(const QByteArray& bytes);

}  // namespace designer
