#include "integrations/backend/backend_response.hpp"
