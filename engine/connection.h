#pragma once
// Connection: what subscribing to an event returns. It names the one handler it made and holds
// only a weak link to the event's shared state, so it may outlive the event. ScopedConnection
// cuts its handler when it is destroyed: kept as a member, it cuts when its owner dies.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// The part of an event's shared state a connection reaches, whatever the event's arguments.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Disconnect(std::uint64_t id) noexcept = 0;
    // Also skipped by a raise already walking its handlers: its subscriber is going away.
    virtual void Cut(std::uint64_t id) noexcept = 0;
    [[nodiscard]] virtual bool Holds(std::uint64_t id) const noexcept = 0;
};

std::uint64_t NextEventTokenId() noexcept;

}  // namespace detail

class Connection {
public:
    Connection() = default;

    // Takes away this connection's handler (not another added for the same method and object).
    void Disconnect() noexcept {
        if (const auto core = event.lock()) core->Disconnect(id);
        Forget();
    }
    [[nodiscard]] bool Connected() const noexcept {
        const auto core = event.lock();
        return core && core->Holds(id);
    }
    explicit operator bool() const noexcept { return Connected(); }

private:
    template <class...>
    friend class Event;
    friend class ScopedConnection;
    friend class ScopedConnections;

    Connection(std::weak_ptr<detail::EventCore> core, std::uint64_t handler) noexcept
        : event(std::move(core)), id(handler) {}
    void Cut() noexcept {
        if (const auto core = event.lock()) core->Cut(id);
        Forget();
    }
    void Forget() noexcept {
        event.reset();
        id = 0;
    }

    std::weak_ptr<detail::EventCore> event;
    std::uint64_t id = 0;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) noexcept : connection(std::move(c)) {}  // NOLINT: implicit, from Add
    ScopedConnection(ScopedConnection&& other) noexcept : connection(std::exchange(other.connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection.Disconnect();
            connection = std::exchange(other.connection, {});
        }
        return *this;
    }
    ScopedConnection& operator=(Connection c) noexcept {
        connection.Disconnect();
        connection = std::move(c);
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection.Cut(); }

    void Disconnect() noexcept { connection.Disconnect(); }
    [[nodiscard]] bool Connected() const noexcept { return connection.Connected(); }
    explicit operator bool() const noexcept { return Connected(); }
    // Hands the handler back without cutting it.
    [[nodiscard]] Connection Release() noexcept { return std::exchange(connection, {}); }

private:
    Connection connection;
};

// A subscriber's connections to several events, cut together.
class ScopedConnections {
public:
    ScopedConnections() = default;
    ScopedConnections(ScopedConnections&&) noexcept = default;
    ScopedConnections& operator=(ScopedConnections&& other) noexcept {
        if (this != &other) {
            Disconnect();
            connections = std::move(other.connections);
        }
        return *this;
    }
    ~ScopedConnections() {
        for (Connection& c : connections) c.Cut();
    }

    ScopedConnections& operator+=(Connection c) {
        connections.push_back(std::move(c));
        return *this;
    }
    void Disconnect() noexcept {
        for (Connection& c : connections) c.Disconnect();
        connections.clear();
    }
    [[nodiscard]] bool Empty() const noexcept { return connections.empty(); }
    // Whether any of them still reaches its event.
    [[nodiscard]] bool Connected() const noexcept {
        for (const Connection& c : connections)
            if (c.Connected()) return true;
        return false;
    }

private:
    std::vector<Connection> connections;
};

}  // namespace engine
