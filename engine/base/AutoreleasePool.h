#pragma once
#include <vector>

namespace sprig {

class Ref;

// Holds the references handed over by autorelease() until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every pending object; objects autoreleased while draining are released too.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace sprig
