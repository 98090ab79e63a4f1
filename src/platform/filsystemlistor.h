#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

#include <functional>

namespace platform
{

// The drive, folder and file lists of the path windows. Folders are shown and given back the Windows way,
// with the drive letters of the platform's drive map ("c:\usr\bin"); the lists look into the folders the
// letters stand for.

// The Windows form of a Linux folder: the mapped drive whose folder is the longest start of the path, then
// the rest with backslashes. A folder outside every mapped drive keeps its Linux form.
QString windows_sokvag(const QString& linuxmapp);

// Drive1: the mapped drives as "c:", with the volume name in brackets after it ("e: [CD]") for a drive
// that is a named volume of its own.
class Enhetslista : public QComboBox
{
    Q_OBJECT
public:
    explicit Enhetslista(QWidget* foralder = nullptr);

    // The text of the chosen drive, like "c:" or "e: [CD]".
    QString drive() const { return currentText(); }
    // Chooses the drive of this letter ("e", "e:", "E:\data"); false when it is not in the list.
    bool satt_drive(const QString& enhet);

    // Change: the drive was chosen, by the user or by code.
    std::function<void()> andrad;
};

// Dir1: the folders from the drive's root down to the open folder, then the folders in it. The open folder
// is the selected entry after every move; opening (double-click, Enter) an entry moves there.
class Mapplista : public QListWidget
{
    Q_OBJECT
public:
    explicit Mapplista(QWidget* foralder = nullptr);

    // The open folder, Windows form.
    QString path() const { return m_path; }
    // Opens the folder (any form the file resolver takes). False, and the list stays where it was, when
    // the folder does not exist.
    bool satt_path(const QString& mapp);
    // The entry that is highlighted: the open folder unless the user highlighted another.
    QString vald() const;
    // The entries' folders in list order, Windows form.
    QStringList poster() const;

    // Change: another folder was opened.
    std::function<void()> andrad;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void oppna_post(QListWidgetItem* post);
    QString m_path;
};

// File1: the files of one folder that match the pattern. "*.exe" stands for a program: an executable file
// (or a file whose name ends in .exe); any other pattern is matched against the names without regard to case.
class Fillista : public QListWidget
{
    Q_OBJECT
public:
    explicit Fillista(QWidget* foralder = nullptr);

    QString path() const { return m_path; }
    void satt_path(const QString& mapp);
    QString pattern() const { return m_monster; }
    void satt_pattern(const QString& monster);
    // The highlighted file's name; "" when none.
    QString filename() const;
    bool valj_fil(const QString& namn);

    std::function<void()> klick;

private:
    void fyll();
    QString m_path;
    QString m_monster = QStringLiteral("*.*");
};

} // namespace platform
