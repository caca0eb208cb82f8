#pragma once

// The setting "Put link on desktop" carried out: the user's desktop holds a link to the
// program afterwards when put is true, and none when it is false.
void PutDesktopLink(bool put);
