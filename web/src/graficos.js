// The plots (uPlot): Cd against Mach, both models overlaid when both are
// computed, and the drag components stacked against Mach. Hovering shows
// every value of the step under the cursor in the legend.

import uPlot from 'uplot';

const CORES = ['#1f5fa8', '#c2410c', '#15803d', '#7e22ce', '#b91c1c', '#0e7490', '#a16207',
  '#4d7c0f', '#be185d', '#475569', '#0f766e', '#9333ea'];

// The names of the drag terms; a column not named here shows as it is.
const NOMES_DOS_TERMOS = {
  cd_atrito_corpo: 'atrito do corpo',
  cd_atrito_aletas: 'atrito das aletas',
  cd_atrito_m: 'atrito da seção M',
  cd_base: 'base',
  cd_tubo_guia: 'tubo-guia',
  cd_estopim: 'estopim',
  cd_pressao_aletas: 'pressão das aletas',
  cd_pressao_nariz: 'pressão do nariz',
  cd_pressao_v2: 'pressão nariz-corpo (V2)',
  cd_pressao_v1: 'pressão seção M-corpo (V1)',
  cd_interferencia: 'interferência',
  cd_nariz: 'nariz',
  cd_degraus: 'degraus de diâmetro',
  cd_cauda: 'cauda cônica',
  cd_bordos_aletas: 'bordos das aletas',
  cd_onda_aletas: 'onda das aletas',
  cd_onda_corpo: 'onda do corpo',
};

// Columns of a breakdown that are not terms of the stack: the step, the
// total, and the modern model's friction subtotal (body plus fins).
const FORA_DA_PILHA = new Set(['mach', 'velocidade_kmh', 'cd_total', 'cd_atrito']);

const NOMES_DOS_MODELOS = { classico: 'clássico', moderno: 'moderno' };

function numeroCurto(v) {
  return v == null || Number.isNaN(v) ? '–' : Number(v).toPrecision(6);
}

// uPlot draws null as a gap; a NaN or an infinity would spoil the scale and
// blank the whole plot.
function soFinitos(valores) {
  return Array.from(valores, (v) => (Number.isFinite(v) ? v : null));
}

function tamanho(elemento) {
  return { width: Math.max(320, elemento.clientWidth - 8), height: 320 };
}

export class Graficos {
  constructor(elementoCd, elementoComponentes) {
    this.elementoCd = elementoCd;
    this.elementoComponentes = elementoComponentes;
    this.cd = null;
    this.componentes = null;
    window.addEventListener('resize', () => {
      this.cd?.setSize(tamanho(this.elementoCd));
      this.componentes?.setSize(tamanho(this.elementoComponentes));
    });
  }

  limpar() {
    this.cd?.destroy();
    this.componentes?.destroy();
    this.cd = this.componentes = null;
  }

  // resultados: model name -> the worker's result (same Mach steps); the
  // stack shows the terms of `modeloDaPilha` (the first model by default).
  mostrar(resultados, modeloDaPilha) {
    this.limpar();
    const modelos = Object.keys(resultados);
    const mach = resultados[modelos[0]].componentes.mach;
    const series = [{ label: 'Mach', value: (u, v) => numeroCurto(v) }];
    const dados = [mach];
    modelos.forEach((modelo, i) => {
      series.push({ label: `Cd ${NOMES_DOS_MODELOS[modelo] ?? modelo}`, stroke: CORES[i], width: 2,
        value: (u, v) => numeroCurto(v) });
      dados.push(soFinitos(resultados[modelo].componentes.cd_total));
    });
    this.cd = new uPlot({
      title: 'Coeficiente de arrasto × Mach',
      ...tamanho(this.elementoCd),
      scales: { x: { time: false } },
      axes: [{ label: 'Mach' }, { label: 'Cd' }],
      series,
    }, dados, this.elementoCd);

    // The stack of the first model's terms: each band runs from the sum
    // below it to the sum with it; the legend shows the term itself.
    const daPilha = resultados[modeloDaPilha] ? modeloDaPilha : modelos[0];
    const componentes = resultados[daPilha].componentes;
    const termos = Object.keys(componentes).filter((coluna) => !FORA_DA_PILHA.has(coluna))
      .map((coluna) => [coluna, NOMES_DOS_TERMOS[coluna] ?? coluna]);
    const somas = [];
    let abaixo = new Float64Array(mach.length);
    for (const [coluna] of termos) {
      const soma = new Float64Array(mach.length);
      const termo = componentes[coluna];
      for (let i = 0; i < mach.length; ++i) soma[i] = abaixo[i] + termo[i];
      somas.push(soma);
      abaixo = soma;
    }
    const seriesEmpilhadas = [{ label: 'Mach', value: (u, v) => numeroCurto(v) }];
    const bandas = [];
    termos.forEach(([coluna, rotulo], i) => {
      const cor = CORES[(i + 2) % CORES.length];
      seriesEmpilhadas.push({
        label: rotulo, stroke: cor, fill: `${cor}55`, width: 1,
        value: (u, v, s, indice) => (indice == null ? '–' : numeroCurto(componentes[coluna][indice])),
      });
      // Each fill reaches down to the sum below it only; the lowest to zero.
      if (i > 0) bandas.push({ series: [i + 1, i], fill: `${cor}55` });
    });
    this.componentes = new uPlot({
      title: `Componentes empilhados × Mach (modelo ${NOMES_DOS_MODELOS[daPilha] ?? daPilha})`,
      ...tamanho(this.elementoComponentes),
      scales: { x: { time: false } },
      axes: [{ label: 'Mach' }, { label: 'Cd' }],
      series: seriesEmpilhadas,
      bands: bandas,
    }, [mach, ...somas.map(soFinitos)], this.elementoComponentes);
  }

  // The Cd plot as a PNG (white background), or null when there is none.
  async png() {
    if (!this.cd) return null;
    const origem = this.cd.ctx.canvas;
    const tela = document.createElement('canvas');
    tela.width = origem.width;
    tela.height = origem.height;
    const ctx = tela.getContext('2d');
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, tela.width, tela.height);
    ctx.drawImage(origem, 0, 0);
    return new Promise((resolver) => tela.toBlob(resolver, 'image/png'));
  }
}
