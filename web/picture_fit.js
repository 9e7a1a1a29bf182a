// picture_fit.js: where the picture goes and how large. The bar goes below
// the picture or beside it, whichever shows the picture larger. The canvas
// holds whole multiples of the game's pixels in device pixels, then one
// smooth step to 4:3; with "Sharp pixels" whole multiples only, chosen as
// the desktop game's --integer-scale chooses them, which the page remembers.

const kSharpPixelsKey = 'quibbex-sharp-pixels';

// The canvas for the stage, with the bar below it or beside it, whichever
// shows the picture larger; the bar is left where it does. Beside, the bar
// then takes the width the picture leaves (up to its max-width), so its
// words need fewer lines; below, the bar may follow the picture at once
// (body.snug: style.css has it so upright). Both are undone to measure.
export function fitStage(body, stage, bar, ratio, baseW, baseH, sharp) {
  body.classList.remove('snug');
  bar.style.width = '';
  const fits = [false, true].map((beside) => {
    body.classList.toggle('bar-beside', beside);
    const room = stage.getBoundingClientRect();
    return fitPicture(room.width, room.height, ratio, baseW, baseH, sharp);
  });
  const beside = fits[1].cssWidth * fits[1].cssHeight > fits[0].cssWidth * fits[0].cssHeight;
  body.classList.toggle('bar-beside', beside);
  const fit = fits[beside ? 1 : 0];
  if (beside) {
    // Whole CSS pixels only: the stage never gets narrower than the picture.
    const spare = Math.floor(stage.getBoundingClientRect().width - fit.cssWidth);
    if (spare > 0) bar.style.width = `${bar.getBoundingClientRect().width + spare}px`;
  } else {
    body.classList.add('snug');
  }
  return fit;
}

// Whole multiples (sx, sy) of a baseW x baseH picture inside the room (device
// pixels): the largest whose pixels are within 15% of the 4:3 shape, or else
// the one nearest that shape; null when not even 1x1 fits.
function wholeMultiples(roomW, roomH, baseW, baseH) {
  const want = 4 * baseH / (3 * baseW);   // sx / sy for 4:3
  let best = null;
  for (let sy = 1; sy * baseH <= roomH; ++sy)
    for (let sx = 1; sx * baseW <= roomW; ++sx) {
      const error = Math.abs(Math.log(sx / (sy * want)));
      const close = error <= Math.log(1.15);
      const area = sx * sy;
      const better = best === null || (close && !best.close) || (close && best.close && area > best.area) ||
        (!close && !best.close && (Math.abs(error - best.error) < 1e-9 ? area > best.area : error < best.error));
      if (better) best = { sx, sy, close, error, area };
    }
  return best && { sx: best.sx, sy: best.sy };
}

// The canvas for a room of roomW x roomH CSS pixels (fractions kept, so the
// picture never reaches past its room): its size in device pixels, its size
// on the page, and whether it shows the game's pixels with no smooth step.
function fitPicture(roomW, roomH, ratio, baseW, baseH, sharp) {
  const whole = sharp ? wholeMultiples(Math.floor(roomW * ratio), Math.floor(roomH * ratio), baseW, baseH) : null;
  if (whole) {
    const width = baseW * whole.sx, height = baseH * whole.sy;
    return { width, height, cssWidth: width / ratio, cssHeight: height / ratio, crisp: true };
  }
  const deviceW = Math.max(1, Math.floor(Math.min(roomW, roomH * 4 / 3) * ratio));
  const deviceH = Math.max(1, Math.floor(deviceW * 3 / 4));
  const width = baseW * Math.max(1, Math.floor(deviceW / baseW));
  const height = baseH * Math.max(1, Math.floor(deviceH / baseH));
  return {
    width, height, cssWidth: deviceW / ratio, cssHeight: deviceH / ratio,
    crisp: width === deviceW && height === deviceH,
  };
}

// The "Sharp pixels" button: pressed or not, as the player last left it for
// this orientation (upright, a phone's whole multiples are only 1x1, so sharp
// pixels chosen sideways would make the upright game tiny). Storage that is
// refused keeps the choice for the visit.
export function sharpPixelsButton(button, changed) {
  const upright = window.matchMedia('(orientation: portrait)');
  const key = () => `${kSharpPixelsKey}${upright.matches ? '-upright' : ''}`;
  const chosen = {};
  const sharp = () => {
    if (!(key() in chosen)) {
      try { chosen[key()] = localStorage.getItem(key()) === '1'; } catch (error) { chosen[key()] = false; }
    }
    return chosen[key()];
  };
  const show = () => button.setAttribute('aria-pressed', String(sharp()));
  show();
  button.addEventListener('click', () => {
    chosen[key()] = !sharp();
    try { localStorage.setItem(key(), chosen[key()] ? '1' : '0'); } catch (error) { /* for the visit */ }
    changed();
  });
  return () => { show(); return sharp(); };
}
