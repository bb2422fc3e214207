/*
 * Reads the whole file into a list of lines on construction; every read and write works on that
 * list, and only save() puts it back on disk. Loading strips "\r" and the empty piece after a
 * final newline, and save() ends every line with "\r\n". Key lookup scans from the first matching
 * section header up to the next header line.
 */
#include "client/login/ini_file.h"

#include <QFile>
#include <QSaveFile>

namespace login {
namespace {

// Returns the trimmed name between the brackets, or empty for any other line. For example, "[
// kullanici ]" gives "kullanici", and "[]" counts as no section.
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']')) {
        return t.mid(1, t.size() - 2).trimmed();
    }
    return {};
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    exists_ = file.exists();
    // An unreadable file leaves `lines_` empty, while `exists_` may still be true.
    if (file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.readAll());
        lines_ = text.split(u'\n');
        for (QString& line : lines_) {
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
        }
        // "a=1\r\n" splits into "a=1\r" and "", the "\r" is chopped, and the trailing "" is
        // dropped, leaving one line.
        if (!lines_.isEmpty() && lines_.last().isEmpty()) {
            lines_.removeLast();
        }
    }
}

bool IniFile::exists() const {
    return exists_;
}

int IniFile::findSection(const QString& section) const {
    for (int i = 0; i < lines_.size(); ++i) {
        // The first matching header wins; later sections with the same name are never searched.
        if (sectionName(lines_[i]).compare(section, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

int IniFile::findKey(const QString& section, const QString& key) const {
    const int start = findSection(section);
    if (start < 0) {
        return -1;
    }
    for (int i = start + 1; i < lines_.size(); ++i) {
        if (!sectionName(lines_[i]).isEmpty()) {
            break;
        }
        const int eq = lines_[i].indexOf(u'=');
        // `eq > 0` skips lines without '=' and lines that start with '='.
        if (eq > 0 && lines_[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const int i = findKey(section, key);
    if (i < 0) {
        return defaultValue;
    }
    // The value is everything after the first '=', not trimmed: "isim= AB" gives " AB".
    return lines_[i].mid(lines_[i].indexOf(u'=') + 1);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    bool ok = false;
    // "1" gives true, "0" gives false, and "yes" or a missing key gives the default.
    const int value = readString(section, key).trimmed().toInt(&ok);
    return ok ? value != 0 : defaultValue;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const int i = findKey(section, key);
    if (i >= 0) {
        // The existing line is rewritten with the key's casing as passed in, and any spaces around
        // '=' are dropped.
        lines_[i] = key + u'=' + value;
        return;
    }
    int start = findSection(section);
    if (start < 0) {
        // A blank line separates a new section from earlier text.
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) {
            lines_.append(QString());
        }
        lines_.append(u'[' + section + u']');
        start = int(lines_.size()) - 1;
    }
    int end = start + 1;
    while (end < lines_.size() && sectionName(lines_[end]).isEmpty()) {
        ++end;
    }
    // Backs up over trailing blank lines so the blank separator stays below the new key. For
    // example, with "[a]", "x=1", "" and "[b]", the new key goes in at index 2.
    while (end > start + 1 && lines_[end - 1].trimmed().isEmpty()) {
        --end;
    }
    lines_.insert(end, key + u'=' + value);
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::save() {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        error_ = file.errorString();
        return false;
    }
    // The file holds a password: only its owner may read it, also when it existed before with
    // wider permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray bytes;
    for (const QString& line : lines_) {
        bytes += line.toUtf8() + "\r\n";
    }
    // A short write or a failed commit leaves the previous file in place, because QSaveFile only
    // replaces it on commit.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error_ = file.errorString();
        return false;
    }
    exists_ = true;
    return true;
}

}  // namespace login
