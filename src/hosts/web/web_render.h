// web_render.h: the browser host's picture. Presenting asks the page for an
// animation frame, at which it takes what is on show then (web_render), of
// which only the box that changed is drawn again; the animation frames alone
// pace them, so the game's drawing reaches the screen at most once a frame.
#pragma once

void render_request_frame();
