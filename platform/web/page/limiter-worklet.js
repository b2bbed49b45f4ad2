// The master limiter on the audio thread. Every channel of the game reaches this node's one input
// summed by Web Audio, unclipped: that sum is the bus, as the desktop's mixer makes it. The node
// runs it through the desktop's own limiter (limiter.wasm, built from the same code) and sends
// it on: below the ceiling unchanged but for the look-ahead's delay, above it turned down.
'use strict';

const kFullScale = 32768;

class MasterLimiter extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const {module, maxFrames} = options.processorOptions;
    const instance = new WebAssembly.Instance(module, {
      wasi_snapshot_preview1: {proc_exit: code => { throw new Error('limiter stopped: ' + code); }},
    });
    this.exports = instance.exports;
    if (this.exports._initialize) this.exports._initialize();
    this.maxFrames = maxFrames;
    const mixAt = this.exports.limiter_open(sampleRate, maxFrames);
    const memory = this.exports.memory.buffer;
    this.mix = new Float32Array(memory, mixAt, maxFrames * 2);
    this.out = new Int16Array(memory, this.exports.limiter_output(), maxFrames * 2);
  }

  process(inputs, outputs) {
    const input = inputs[0];
    const output = outputs[0];
    const frames = output[0].length;
    for (let at = 0; at < frames; at += this.maxFrames) {
      const n = Math.min(this.maxFrames, frames - at);
      // No source connected, or none playing: the bus is silent (the look-ahead still plays out).
      const left = input.length > 0 ? input[0] : null;
      const right = input.length > 1 ? input[1] : left;
      for (let i = 0; i < n; ++i) {
        this.mix[2 * i] = left ? left[at + i] * kFullScale : 0;
        this.mix[2 * i + 1] = right ? right[at + i] * kFullScale : 0;
      }
      this.exports.limiter_process(n);
      for (let c = 0; c < output.length; ++c) {
        const channel = output[c];
        const side = c === 0 ? 0 : 1;
        for (let i = 0; i < n; ++i) channel[at + i] = this.out[2 * i + side] / kFullScale;
      }
    }
    return true;  // the game's bus lasts as long as the page
  }
}

registerProcessor('master-limiter', MasterLimiter);
