#pragma once

#include "datastore/databas.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <memory>

namespace app
{

// The window that tells the user that the order register is being prepared, and how far it has come,
// while the start-up builds the index of the work addresses on a file that lacks it: once, on the first
// start of this version, and on a large file that takes a while. It has no close box: the work ends by
// itself, and a start broken off goes on with it the next time.
class Forberedelse : public QWidget
{
    Q_OBJECT
public:
    Forberedelse();

    QLabel* Label1;             // what is being done
    QProgressBar* ProgressBar1; // how far, in hundredths
    QLabel* Label2;             // how far, in orders

    void visa_lage(const datastore::Databas::Indexbygge& lage);

protected:
    // A window manager gives it a close box all the same: the window stays until the work is done.
    void closeEvent(QCloseEvent* e) override;
};

// What the start-up runs between the pieces of the build: shows the window under the window given once
// the work is large enough to be seen, keeps it current and lets it be drawn. The window goes with this.
class Forberedelsevisning
{
public:
    explicit Forberedelsevisning(const QWidget* under) : m_under(under) {}

    // Always goes on with the build.
    bool operator()(const datastore::Databas::Indexbygge& lage);

private:
    const QWidget* m_under;
    std::unique_ptr<Forberedelse> m_fonster;
};

} // namespace app
