#pragma once

// Whether the system reports a touch screen; false when it cannot tell.
bool hayPantallaTactil();
