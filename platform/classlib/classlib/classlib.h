#pragma once

// The class library's object-based containers.
#include "Object.h"
#include "Sortable.h"
#include "Container.h"
#include "List.h"
#include "Btree.h"
#include "Array.h"
