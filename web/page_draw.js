// page_draw.js: the picture: the canvas's place and size (picture_fit.js),
// and at each animation frame the game's picture, of which only what changed
// is copied and drawn again.
import { fitStage, sharpPixelsButton } from './picture_fit.js';
import { qbxShare } from './share.js';
import { keepForOffline } from './page_offline.js';

export const kScreenWidth = 640, kScreenHeight = 350;
export const canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const pageBar = document.getElementById('bar');
const context = canvas.getContext('2d', { alpha: false });
export const picture = document.createElement('canvas');   // what is on show, 1:1
export const pictureContext = picture.getContext('2d', { alpha: false, willReadFrequently: true });
picture.width = kScreenWidth;
picture.height = kScreenHeight;
export let firstFrameMs = null;
export let framesDrawn = 0, lastFrameMs = 0;

const sharpPixels = sharpPixelsButton(document.getElementById('sharp'), () => layout());

export function layout() {
  const fit = fitStage(document.body, stage, pageBar, window.devicePixelRatio || 1, picture.width, picture.height,
    sharpPixels());
  if (canvas.width !== fit.width || canvas.height !== fit.height) {
    canvas.width = fit.width;
    canvas.height = fit.height;
  }
  canvas.style.width = fit.cssWidth + 'px';
  canvas.style.height = fit.cssHeight + 'px';
  canvas.classList.toggle('crisp', fit.crisp);
  present();
}

// The whole picture, scaled to the canvas: whole multiples, no smoothing.
function present() {
  context.imageSmoothingEnabled = false;
  context.drawImage(picture, 0, 0, canvas.width, canvas.height);
}

let pictureData = null;

// At an animation frame: the game's picture, of which only what changed is
// copied and drawn again.
export function draw(drawing) {
  const module = drawing.module;
  const pointer = module._web_render();
  const width = module._web_render_width(), height = module._web_render_height();
  const x0 = module._web_render_changed(0), y0 = module._web_render_changed(1);
  const x1 = module._web_render_changed(2), y1 = module._web_render_changed(3);
  const resized = picture.width !== width || picture.height !== height || pictureData === null;
  if (resized) {
    picture.width = width;
    picture.height = height;
    pictureData = new ImageData(width, height);
  }
  if (resized || y1 >= y0) {
    const from = resized ? 0 : y0 * width * 4, to = resized ? width * height * 4 : (y1 + 1) * width * 4;
    pictureData.data.set(module.HEAPU8.subarray(pointer + from, pointer + to), from);
  }
  if (resized) {
    pictureContext.putImageData(pictureData, 0, 0);
    layout();
  } else if (y1 >= y0) {
    const w = x1 - x0 + 1, h = y1 - y0 + 1;
    pictureContext.putImageData(pictureData, 0, 0, x0, y0, w, h);
    const sx = canvas.width / width, sy = canvas.height / height;
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, x0, y0, w, h, x0 * sx, y0 * sy, w * sx, h * sy);
  }
  qbxShare.drawn(module);
  framesDrawn++;
  lastFrameMs = performance.now();
  if (firstFrameMs === null) {
    firstFrameMs = performance.now();
    performance.mark('quibbex-first-frame');
    keepForOffline();
  }
}

window.addEventListener('resize', layout);
// Words and buttons coming into the bar take room from the picture's; a
// snug stage (below the picture) would not change size for them itself.
// Laid out at the next frame: a snug stage takes the picture's new size,
// which laid out within the observer's own call is a loop the browser reports.
if (window.ResizeObserver) {
  const observer = new ResizeObserver(() => requestAnimationFrame(layout));
  observer.observe(stage);
  observer.observe(pageBar);
}
