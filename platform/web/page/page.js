// The page around the game: one playing tab, lasting storage, the page's options, sound on the
// first touch, the back gesture, offline play. The game itself is game.js and game.wasm.
'use strict';

const query = new URLSearchParams(location.search);

function say(text) {
  const message = document.getElementById('message');
  message.textContent = text;
  message.style.display = 'flex';
  document.getElementById('frame').style.display = 'none';
}

// Once the game shows: installing and offline play (the service worker keeps the site; secure
// contexts only), and the browser asked not to clear the progress when it runs short of space.
// Not before, so the worker's copy of the site does not compete with the first load.
function afterFirstFrame() {
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(error => console.warn('No offline play:', error));
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(granted => console.log('Storage kept:', granted));
  }
}

// The page's options: world=NAME (a world served in worlds/NAME/), seed=N, level=N.
function gameArguments(worldFile) {
  const args = [];
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  if (query.has('level')) args.push('--level', query.get('level'));
  if (worldFile) args.push('--world', worldFile);
  return args;
}

async function fetchWorld() {
  const name = query.get('world');
  if (!name) return null;
  if (!/^[a-z0-9-]+$/.test(name)) throw new Error('bad world name: ' + name);
  const response = await fetch('worlds/' + name + '/world.json');
  if (!response.ok) throw new Error('no world ' + name + ' (' + response.status + ')');
  return {name: name, text: await response.text()};
}

// The folder the game's files live in, kept in IndexedDB. Loaded before the game starts; copied
// back after every change the game makes (and when the page is hidden).
function mountStorage(Module) {
  const FS = Module.FS;
  FS.mkdir('/persist');
  FS.mount(FS.filesystems.IDBFS, {}, '/persist');
  Module.addRunDependency('storage');
  FS.syncfs(true, error => {
    if (error) console.warn('Stored progress not read:', error);
    Module.removeRunDependency('storage');
  });
  let syncing = false;
  let again = false;
  Module.syncStorage = () => {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, error => {
      syncing = false;
      if (error) console.warn('Progress not stored:', error);
      Module.storageSyncs = (Module.storageSyncs || 0) + 1;
      if (again) {
        again = false;
        Module.syncStorage();
      }
    });
  };
}

// The master limiter of an audio context (the game's, or a test's offline one): a worklet node
// running the desktop's limiter (limiter.wasm) over whatever is connected to its input. Rejects
// where the browser has no audio worklets; the game's sound then goes through Web Audio's own
// compressor instead.
let limiterModule = null;
async function openLimiter(context) {
  if (!context.audioWorklet || typeof AudioWorkletNode === 'undefined') {
    throw new Error('this browser has no audio worklets');
  }
  if (!limiterModule) {
    limiterModule = fetch('limiter.wasm').then(response => {
      if (!response.ok) throw new Error('limiter.wasm: ' + response.status);
      return response.arrayBuffer();
    }).then(bytes => WebAssembly.compile(bytes));
    limiterModule.catch(() => { limiterModule = null; });
  }
  const [module] = await Promise.all([limiterModule,
                                      context.audioWorklet.addModule('limiter-worklet.js')]);
  return new AudioWorkletNode(context, 'master-limiter', {
    numberOfInputs: 1,
    numberOfOutputs: 1,
    outputChannelCount: [2],
    channelCount: 2,
    channelCountMode: 'explicit',
    channelInterpretation: 'speakers',
    processorOptions: {module: module, maxFrames: 128},
  });
}

// Browsers keep sound off until the player touches the page.
function startSoundOnTouch(Module) {
  const resume = () => {
    const sound = Module.sound;
    if (sound && sound.context.state !== 'running') sound.context.resume();
  };
  for (const kind of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(kind, resume, {capture: true});
  }
}

// On a phone's browser (not installed, where the manifest already asks for it) the first touch
// takes the whole screen, upright.
function fullScreenOnFirstTouch() {
  const phone = matchMedia('(pointer: coarse)').matches;
  const inTab = matchMedia('(display-mode: browser)').matches;
  if (!phone || !inTab || !document.documentElement.requestFullscreen) return;
  window.addEventListener('touchend', () => {
    document.documentElement.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock &&
                    screen.orientation.lock('portrait'))
        .catch(() => {});  // refused or not offered: the page goes on in the tab
  }, {once: true, capture: true});
}

// The phone's back gesture in a level opens the pause screen instead of leaving the page.
function catchBackGesture(Module) {
  history.pushState({game: true}, '');
  window.addEventListener('popstate', () => {
    if (Module._m3_back && Module._m3_back()) {
      history.pushState({game: true}, '');
    } else {
      history.back();
    }
  });
}

async function start() {
  let world = null;
  try {
    world = await fetchWorld();
  } catch (error) {
    say('The levels could not be loaded: ' + error.message);
    return;
  }
  const worldFile = world ? '/worlds/' + world.name + '/world.json' : null;
  const Module = {
    canvas: document.getElementById('game'),
    arguments: gameArguments(worldFile),
    preRun: [() => {
      mountStorage(Module);
      if (world) {
        Module.FS.mkdirTree('/worlds/' + world.name);
        Module.FS.writeFile(worldFile, world.text);
      }
    }],
    print: text => console.log(text),
    printErr: text => console.warn(text),
    firstFrame: () => {
      performance.mark('first-frame');
      window.match3.firstFrame = performance.now();
      setTimeout(afterFirstFrame, 0);
    },
    onAbort: what => say('The game stopped: ' + what),
    openLimiter: openLimiter,
  };
  window.Module = Module;
  // What tests and tools read from the page.
  window.match3 = {
    module: Module,
    // Both {} until the game runs.
    snapshot: () => Module.calledRun ? JSON.parse(Module.ccall('m3_snapshot', 'string', [], [])) : {},
    openLimiter: openLimiter,
    locate: what =>
        Module.calledRun ? JSON.parse(Module.ccall('m3_locate', 'string', ['string'], [what])) : {},
  };
  startSoundOnTouch(Module);
  fullScreenOnFirstTouch();
  catchBackGesture(Module);
  const script = document.createElement('script');
  script.src = 'game.js';
  document.body.appendChild(script);
}

// One playing tab: a second one would overwrite the first one's progress with its own.
if (navigator.locks) {
  navigator.locks.request('match3-playing', {ifAvailable: true}, lock => {
    if (!lock) {
      say('The game is open in another tab. Close this one, or that one and reload.');
      window.match3 = {elsewhere: true};
      return undefined;
    }
    start();
    return new Promise(() => {});  // held while the page lives
  });
} else {
  start();
}
