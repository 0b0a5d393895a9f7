/*
 * Lends PostgreSQL connections to threads, opening one only when none is idle and the cap allows.
 * The mutex guards idle_ and created_, which counts idle, lent and still opening connections.
 * Connecting and resetting run with the mutex released, so a slow database does not block other
 * threads' returns. A Lease must end before its pool, which it reaches by pointer.
 */
#include "core/PgPool.h"

#include <thread>

#include "core/Pg.h"

namespace pellamo::server {

PgPool::PgPool(std::string conninfo, size_t size) : conninfo_(std::move(conninfo)), size_(size < 1 ? 1 : size) {}

PgPool::~PgPool() {
    for (PGconn* c : idle_) PQfinish(c);
}

PgPool::Lease::~Lease() {
    if (conn_) pool_->GiveBack(conn_);
}

PGconn* PgPool::Connect() {
    PGconn* c = PQconnectdb(conninfo_.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        // The message may quote the connection string; only the fact is passed on.
        throw PgError("PostgreSQL is out of reach", "08006");
    }
    return c;
}

PgPool::Lease PgPool::Acquire(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!freed_.wait_for(lock, wait, [&] { return !idle_.empty() || created_ < size_; }))
        throw PgError("no database connection free", "53300");
    if (!idle_.empty()) {
        PGconn* c = idle_.back();
        idle_.pop_back();
        lock.unlock();
        if (PQstatus(c) != CONNECTION_OK) PQreset(c);
        if (PQstatus(c) != CONNECTION_OK) {
            PQfinish(c);
            std::lock_guard<std::mutex> again(mutex_);
            // Gives up the dead connection's place and wakes a waiter, who may now open a new one.
            --created_;
            freed_.notify_one();
            throw PgError("PostgreSQL is out of reach", "08006");
        }
        return Lease(*this, c);
    }
    // The place is taken before unlocking: with 15 of 16 open, two threads could otherwise both
    // see room and make 17.
    ++created_;
    lock.unlock();
    try {
        return Lease(*this, Connect());
    } catch (...) {
        std::lock_guard<std::mutex> again(mutex_);
        --created_;
        freed_.notify_one();
        throw;
    }
}

void PgPool::GiveBack(PGconn* conn) {
    // A connection left inside a failed transaction is of no use to the next borrower.
    if (PQtransactionStatus(conn) != PQTRANS_IDLE) {
        PGresult* r = PQexec(conn, "ROLLBACK");
        if (r) PQclear(r);
    }
    // A broken connection is put back as well; Acquire resets it before lending it again.
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(conn);
    freed_.notify_one();
}

void PgPool::WaitUntilReachable(std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        try {
            Lease lease = Acquire();
            PgExec(lease.get(), "SELECT 1");
            return;
        } catch (const PgError&) {
            // Checked only after a failure, so at least one try is made, and a try that waits in
            // Acquire can run past the deadline.
            if (std::chrono::steady_clock::now() > until) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

} // namespace pellamo::server
