#pragma once

#include "datastore/databas.h"

#include <QSet>
#include <QString>

#include <memory>

namespace invoicing
{

// The ready orders a batch run has taken, so that a run of another installation on the same data folder
// leaves them alone until this run ends. A claim is a lock of the operating system on one byte of the
// file korning.lck in the data folder, the byte of the order row's id: it is held for as long as this
// object lives, and the system lets it go when the process that holds it is gone, killed or not, on this
// computer or another one sharing the folder (the same locks the databases of the folder rely on). The
// locks belong to the process: one run at a time holds claims in it.
class Ansprak
{
public:
    // The claim file of the data folder, made when missing; nullptr, with the reason in `fel`, when it
    // cannot be opened.
    static std::unique_ptr<Ansprak> oppna(const QString& datamapp, datastore::Fel* fel = nullptr);
    // Lets every claim go.
    ~Ansprak();
    Ansprak(const Ansprak&) = delete;
    Ansprak& operator=(const Ansprak&) = delete;

    enum class Utfall {
        Tagen,   // the row is this run's now (or was already)
        AvAnnan, // another run holds it
        Fel,     // the claim could not be asked for; the reason is in fel()
    };
    // Takes the row with this id, without waiting for a run that holds it.
    Utfall ta(qint64 radid);
    bool har(qint64 radid) const { return m_egna.contains(radid); }

    datastore::Fel fel() const { return m_fel; }

private:
    explicit Ansprak(int fd) : m_fd(fd) {}
    int m_fd = -1;
    QSet<qint64> m_egna;
    datastore::Fel m_fel = datastore::Fel::Inget;
};

} // namespace invoicing
