#pragma once
// The app's types described for the reflection registry: for now the classes whose process-wide
// state a static reset puts back (StaticContextUtils::ResetStaticValues).

namespace app {

// Describes them; calling it again describes them anew.
void DescribeReflectedTypes();

}  // namespace app
