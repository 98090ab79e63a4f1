#pragma once

// A small disk of its own under a folder, to fill up: a tmpfs mounted over the folder with the folder's
// files copied onto it. Mounting needs the superuser (as the tests run in CI); where it is not allowed,
// monterad() is false and fel() says why, for GTEST_SKIP.

#include <QString>

namespace testsupport
{

class LitenDisk
{
public:
    LitenDisk(const QString& mapp, qint64 storlek);
    // Unmounts lazily: a waiting connection of the program may still hold a file of it open. The folder
    // then shows the files it held before the mount.
    ~LitenDisk();
    LitenDisk(const LitenDisk&) = delete;
    LitenDisk& operator=(const LitenDisk&) = delete;

    bool monterad() const { return m_monterad; }
    QString fel() const { return m_fel; }

    // Fills the disk with a file of its own until only `ledigt` bytes are free (whole pages of the disk).
    bool fyll(qint64 ledigt);
    // Removes the filling again.
    void tom();
    qint64 ledigt() const;

private:
    QString m_mapp;
    QString m_fyllnad;
    bool m_monterad = false;
    QString m_fel;
};

} // namespace testsupport
