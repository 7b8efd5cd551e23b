// A bounded map of checked levels, shared by the server's threads.
#include "niveles_vistos.h"

#include "limites.h"

// Looks up and stores checked levels under one mutex. The map and the queue of hashes change
// together, so each hash is once in both.
std::shared_ptr<const NivelComprobado> NivelesVistos::buscar(const std::string& hash) {
    std::lock_guard l(m_);
    const auto it = niveles_.find(hash);
    return it == niveles_.end() ? nullptr : it->second;
}

void NivelesVistos::guardar(std::shared_ptr<const NivelComprobado> nivel) {
    std::lock_guard l(m_);
    const std::string hash = nivel->hash;
    // A level already kept stays, with its place in the queue unchanged.
    if (!niveles_.emplace(hash, std::move(nivel)).second) return;
    orden_.push_back(hash);
    if (orden_.size() > MAX_NIVELES_VISTOS) {
        niveles_.erase(orden_.front());
        orden_.pop_front();
    }
}
