// A fixed number of PostgreSQL connections shared by the request threads: a thread borrows one
// for a request and gives it back, so the database sees at most `size` connections per copy.
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace pellamo::server {

class PgPool {
public:
    PgPool(std::string conninfo, size_t size);
    ~PgPool();
    PgPool(const PgPool&) = delete;
    PgPool& operator=(const PgPool&) = delete;

    /// A borrowed connection, given back when it goes out of scope (reset first if it broke).
    class Lease {
    public:
        Lease(PgPool& pool, PGconn* conn) : pool_(&pool), conn_(conn) {}
        Lease(Lease&& o) noexcept : pool_(o.pool_), conn_(o.conn_) { o.conn_ = nullptr; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        PGconn* get() const { return conn_; }

    private:
        PgPool* pool_;
        PGconn* conn_;
    };

    /// Waits up to `wait` for a free connection, connecting lazily; throws PgError when
    /// PostgreSQL cannot be reached or none frees in time.
    Lease Acquire(std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
    /// Tries to connect once until it works or `patience` runs out (a copy starting beside a
    /// database that is still starting up).
    void WaitUntilReachable(std::chrono::milliseconds patience);

private:
    void GiveBack(PGconn* conn);
    PGconn* Connect();

    std::string conninfo_;
    size_t size_;
    size_t created_ = 0;
    std::vector<PGconn*> idle_;
    std::mutex mutex_;
    std::condition_variable freed_;
};

} // namespace pellamo::server
