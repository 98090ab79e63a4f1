#pragma once

// A shared folder whose file system can neither rename a file without replacing what is there nor make a
// hard link, as exFAT or FAT through FUSE: while an object of this kind lives, renameat2() with
// RENAME_NOREPLACE fails with EINVAL and link() with EPERM for the program in this process and in the
// processes it forks, as they fail on such a folder. Every other call goes to the system as it stands.

namespace testsupport
{

class MappUtanLankar
{
public:
    // `aktiv` false stands for an ordinary folder, so that one test can run on both.
    explicit MappUtanLankar(bool aktiv = true);
    ~MappUtanLankar();
    MappUtanLankar(const MappUtanLankar&) = delete;
    MappUtanLankar& operator=(const MappUtanLankar&) = delete;

private:
    bool m_fore;
};

} // namespace testsupport
