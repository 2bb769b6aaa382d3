#pragma once

#include <QCoreApplication>
#include <QObject>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace shared {

// The one instance of each shared class and single-instance window, made on first use and kept
// with the program's state, so that a window keeps its request properties from one opening to
// the next and each test starts with fresh ones.
class SingleInstances {
  public:
    template <class T>
    T& get() {
        std::shared_ptr<void>& slot = instances_[std::type_index(typeid(T))];
        if (!slot) slot = make<T>();
        return *static_cast<T*>(slot.get());
    }

    // Whether the instance of T has been made.
    template <class T>
    bool has() const {
        const auto it = instances_.find(std::type_index(typeid(T)));
        return it != instances_.end() && it->second != nullptr;
    }

    // Drops the instance of T, when one was made; the next get() makes a fresh one.
    template <class T>
    void release() {
        instances_.erase(std::type_index(typeid(T)));
    }

  private:
    template <class T>
    static std::shared_ptr<void> make() {
        if constexpr (std::is_base_of_v<QObject, T>) {
            // A window outliving the application object (the program's state is released after
            // main returns) is left to the process's end: deleting it then would touch a
            // toolkit that is already gone.
            return std::shared_ptr<void>(new T, [](void* p) {
                if (QCoreApplication::instance()) delete static_cast<T*>(p);
            });
        } else {
            return std::make_shared<T>();
        }
    }

    std::unordered_map<std::type_index, std::shared_ptr<void>> instances_;
};

}  // namespace shared
