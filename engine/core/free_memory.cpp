#include "engine/core/free_memory.hpp"

#if PELLO_HEAP_GIVES_PAGES_BACK
#include <malloc.h>
#endif

namespace engine {

void GiveBackFreeMemory() {
#if PELLO_HEAP_GIVES_PAGES_BACK
    malloc_trim(0);
#endif
}

}  // namespace engine
