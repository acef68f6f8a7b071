#pragma once

// Every named resource id of the editor program.
#include "diagram_ids.h"
#include "foundation_ids.h"
#include "frame_ids.h"
#include "records_ids.h"
#include "session_ids.h"
