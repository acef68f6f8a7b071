#pragma once

// String and resource ids of the records subsystem.
