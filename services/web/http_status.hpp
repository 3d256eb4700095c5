#pragma once
// The names of the HTTP status codes the app reports; a code without a name prints as its number.

#include "engine/data/enum_table.hpp"

namespace services::web {

PELLO_ENUM(HttpStatusCode, int32_t, None = 0, OK = 200, Created = 201, Accepted = 202, NoContent = 204,
           BadRequest = 400, Unauthorized = 401, Forbidden = 403, NotFound = 404, MethodNotAllowed = 405,
           RequestTimeout = 408, Conflict = 409, Gone = 410, TooManyRequests = 429, InternalServerError = 500,
           NotImplemented = 501, BadGateway = 502, ServiceUnavailable = 503, GatewayTimeout = 504)

}  // namespace services::web
