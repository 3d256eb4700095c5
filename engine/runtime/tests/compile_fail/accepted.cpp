// The forms that must keep compiling beside the refused ones.
#include "engine/tasks/task.hpp"

class Owner final : public engine::Object {
public:
    engine::Task<> Member(int value, engine::Handle<Owner> other) { co_return; }
};

engine::Task<int> Free(std::string name, engine::Ref<Owner> owner) { co_return 1; }
