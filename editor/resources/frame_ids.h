#pragma once

// String and resource ids of the frame subsystem.
