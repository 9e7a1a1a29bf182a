// web_host.h: what the page's entry tells the browser host before the game
// starts (the game clock has started).
#pragma once

void web_host_start();
