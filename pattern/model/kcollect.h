#pragma once

#include <vector>

class KObject;

// A list of object pointers handed to and filled by the deletion operations;
// it owns nothing.
using KCollect = std::vector<KObject*>;
