// The rocket's side view in SVG, to scale (one unit of the drawing is one
// millimetre): nose, M section, body with its conical tail, fins, launch lug
// and estopim. It is redrawn from the form at every change, so that a wrong
// length shows at a glance.

const NS = 'http://www.w3.org/2000/svg';
const PONTOS_DO_NARIZ = 48;

// r(x)/R of each nose shape along x/L in [0, 1] (the modern model's shapes 5
// to 7 too, which the extras may choose).
function perfilDoNariz(forma, comprimento, raio, expoente) {
  const haack = (c) => (u) => {
    const teta = Math.acos(1 - 2 * u);
    return Math.sqrt(Math.max(0, teta - Math.sin(2 * teta) / 2 + c * Math.sin(teta) ** 3) / Math.PI);
  };
  switch (forma) {
    case 1: return (u) => Math.sqrt(Math.max(0, 1 - (1 - u) ** 2));
    case 2: {
      const rho = (raio * raio + comprimento * comprimento) / (2 * raio || 1);
      return (u) => (Math.sqrt(Math.max(0, rho * rho - (comprimento * (1 - u)) ** 2)) + raio - rho) / (raio || 1);
    }
    case 3: return (u) => u;
    case 4: return (u) => Math.sqrt(u);
    case 5: return haack(0);
    case 6: return haack(1 / 3);
    case 7: return (u) => u ** (Number.isFinite(expoente) ? expoente : 0.5);
    default: return (u) => u;
  }
}

function elemento(nome, atributos, titulo) {
  const e = document.createElementNS(NS, nome);
  for (const [chave, valor] of Object.entries(atributos)) e.setAttribute(chave, valor);
  if (titulo) {
    const t = document.createElementNS(NS, 'title');
    t.textContent = titulo;
    e.appendChild(t);
  }
  return e;
}

function caminho(pontos) {
  return pontos.map(([x, y], i) => `${i ? 'L' : 'M'}${x.toFixed(3)},${(-y).toFixed(3)}`).join(' ') + ' Z';
}

const positivo = (v) => (Number.isFinite(v) && v > 0 ? v : 0);

// g: the geometry in millimetres (see formulario.js, geometriaEmMm).
export function desenharFoguete(svg, g) {
  while (svg.firstChild) svg.removeChild(svg.firstChild);
  const Ln = positivo(g.comprimento_nariz);
  const Rn = positivo(g.diametro_nariz) / 2;
  const Lb = positivo(g.comprimento_corpo);
  const Rb = positivo(g.diametro_corpo) / 2;
  const temM = g.secao_m === 1;
  const Lm = temM ? positivo(g.comprimento_m) : 0;
  const Rm = temM ? positivo(g.diametro_m) / 2 : 0;
  const Lc = Math.min(positivo(g.cauda_comprimento), Lb);
  const Rc = Number.isFinite(g.cauda_diametro) && g.cauda_diametro >= 0 ? g.cauda_diametro / 2 : Rb;
  const fimDoNariz = Ln;
  const fimDaM = fimDoNariz + Lm;
  const fimDoCorpo = fimDaM + Lb;

  // The outline, top half: nose, M section, body, tail; mirrored below.
  const perfil = perfilDoNariz(g.forma_nariz, Ln, Rn, g.expoente_nariz);
  const topo = [];
  for (let i = 0; i <= PONTOS_DO_NARIZ; ++i) {
    const u = i / PONTOS_DO_NARIZ;
    topo.push([u * Ln, Rn * perfil(u)]);
  }
  if (temM) topo.push([fimDoNariz, Rm], [fimDaM, Rm]);
  topo.push([fimDaM, Rb], [fimDoCorpo - Lc, Rb], [fimDoCorpo, Rc]);
  const contorno = [...topo, ...topo.slice().reverse().map(([x, y]) => [x, -y])];

  const cr = positivo(g.corda_raiz);
  const ct = positivo(g.corda_ponta);
  const s = positivo(g.envergadura);
  const enfl = Number.isFinite(g.enflechamento) ? g.enflechamento : 0;
  const inicioDaAleta = fimDoCorpo - cr;
  const aleta = (lado) => [[inicioDaAleta, lado * Rb], [inicioDaAleta + enfl, lado * (Rb + s)],
    [inicioDaAleta + enfl + ct, lado * (Rb + s)], [fimDoCorpo, lado * Rb]];

  const raioMax = Math.max(Rn, Rb, Rm, Rc) + s;
  const margem = Math.max(5, 0.04 * Math.max(fimDoCorpo, 2 * raioMax));
  const comprimentoTotal = Math.max(fimDoCorpo, inicioDaAleta + enfl + ct);
  const largura = comprimentoTotal + 2 * margem + (g.estopim === 1 ? positivo(g.comprimento_estopim) : 0);
  const altura = 2 * (raioMax + positivo(g.diametro_tubo)) + 2 * margem;
  if (!(largura > 0 && altura > 0 && fimDoCorpo > 0)) {
    svg.setAttribute('viewBox', '0 0 100 20');
    svg.appendChild(elemento('text', { x: 50, y: 12, 'text-anchor': 'middle', 'font-size': 5 }))
      .textContent = 'sem geometria para desenhar';
    return;
  }
  svg.setAttribute('viewBox', `${-margem} ${-altura / 2} ${largura} ${altura}`);

  svg.appendChild(elemento('line', { x1: -margem / 2, y1: 0, x2: largura - margem, y2: 0, class: 'eixo' }));
  for (const lado of [1, -1]) {
    svg.appendChild(elemento('path', { d: caminho(aleta(lado)), class: 'aleta' }, 'aleta'));
  }
  svg.appendChild(elemento('path', { d: caminho(contorno), class: 'casco' }, 'nariz, seção M, corpo'));
  if (temM) {
    svg.appendChild(elemento('rect', { x: fimDoNariz, y: -Rm, width: Lm, height: 2 * Rm, class: 'secao-m' }, 'seção M'));
  }
  if (Lc > 0 && Rc !== Rb) {
    svg.appendChild(elemento('path', { d: caminho([[fimDoCorpo - Lc, Rb], [fimDoCorpo, Rc], [fimDoCorpo, -Rc], [fimDoCorpo - Lc, -Rb]]), class: 'cauda' }, 'cauda cônica'));
  }
  if (g.tubo_guia === 1) {
    const Dt = positivo(g.diametro_tubo);
    const Lt = positivo(g.comprimento_tubo);
    const x = fimDaM + (Lb - Lt) / 2;
    svg.appendChild(elemento('rect', { x, y: -(Rb + Dt), width: Lt, height: Dt, class: 'tubo' }, 'tubo-guia'));
  }
  if (g.estopim === 1) {
    const De = positivo(g.diametro_estopim);
    svg.appendChild(elemento('rect', { x: fimDoCorpo, y: -De / 2, width: positivo(g.comprimento_estopim), height: De, class: 'estopim' }, 'estopim'));
  }
  const texto = elemento('text', { x: comprimentoTotal / 2, y: altura / 2 - margem / 4, 'text-anchor': 'middle', class: 'cota' });
  texto.setAttribute('font-size', Math.max(3, altura / 14));
  texto.textContent = `${comprimentoTotal.toLocaleString('pt-BR', { maximumFractionDigits: 1 })} mm`;
  svg.appendChild(texto);
}
