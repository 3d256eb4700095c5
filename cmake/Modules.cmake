# Every module of the tree, lowest layer first. A new module is one line here.
add_subdirectory(engine/core)
add_subdirectory(engine/tasks)
add_subdirectory(engine/runtime)
add_subdirectory(engine/scene)
add_subdirectory(engine/physics)
add_subdirectory(engine/storage)
add_subdirectory(app)
add_subdirectory(tools/driver)
